#include "SansEcoute.h"

bool SansEcoute(TDataSet *Donnees, std::initializer_list<TKDDataSetEventCode> Evenements)
{
    // The dataset's own handlers, in the order of the event codes.
    const TDataSet::TDataSetNotifyEvent *const propres[kdDataSetEventCount] = {
        &Donnees->AfterCancel,  &Donnees->AfterClose,   &Donnees->AfterDelete,  &Donnees->AfterEdit,
        &Donnees->AfterInsert,  &Donnees->AfterOpen,    &Donnees->AfterPost,    &Donnees->AfterScroll,
        &Donnees->BeforeCancel, &Donnees->BeforeClose,  &Donnees->BeforeDelete, &Donnees->BeforeEdit,
        &Donnees->BeforeInsert, &Donnees->BeforeOpen,   &Donnees->BeforePost,   &Donnees->BeforeScroll,
        &Donnees->OnCalcFields, &Donnees->OnNewRecord};
    for (const TKDDataSetEventCode evenement : Evenements)
        if (*propres[evenement])
            return false;
    auto *diffuseur = dynamic_cast<IKDDataSetBroadcaster *>(Donnees);
    if (!diffuseur)
        return true;
    for (const TKDDataSource *source : diffuseur->DataObject().DataSources())
        for (const TKDDataInfo *ecouteur : source->Listeners())
            for (const TKDDataSetEventCode evenement : Evenements)
                if (ecouteur->DataSetEvent(evenement))
                    return false;
    return true;
}
