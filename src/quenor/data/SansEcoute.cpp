/*
 * Answers whether a dataset could skip firing the given events without anyone noticing. The
 * dataset's own handlers are tested first, then the listeners of each framework data source; the
 * first one found ends the search with false.
 */
#include "SansEcoute.h"

bool SansEcoute(TDataSet *Donnees, std::initializer_list<TKDDataSetEventCode> Evenements)
{
    // The cast gives null for a dataset without a framework side, and then its own handlers alone
    // decide.
    return SansEcoute(Donnees, dynamic_cast<IKDDataSetBroadcaster *>(Donnees), Evenements);
}

bool SansEcoute(TDataSet *Donnees, IKDDataSetBroadcaster *Diffuseur,
                std::initializer_list<TKDDataSetEventCode> Evenements)
{
    // The dataset's own handlers, in the order of the event codes.
    static constexpr TDataSet::TDataSetNotifyEvent TDataSet::*propres[kdDataSetEventCount] = {
        &TDataSet::AfterCancel,  &TDataSet::AfterClose,   &TDataSet::AfterDelete,  &TDataSet::AfterEdit,
        &TDataSet::AfterInsert,  &TDataSet::AfterOpen,    &TDataSet::AfterPost,    &TDataSet::AfterScroll,
        &TDataSet::BeforeCancel, &TDataSet::BeforeClose,  &TDataSet::BeforeDelete, &TDataSet::BeforeEdit,
        &TDataSet::BeforeInsert, &TDataSet::BeforeOpen,   &TDataSet::BeforePost,   &TDataSet::BeforeScroll,
        &TDataSet::OnCalcFields, &TDataSet::OnNewRecord};
    // The event code is used directly as an index, so the table above must follow the enumeration
    // exactly.
    for (const TKDDataSetEventCode evenement : Evenements)
        if (Donnees->*propres[evenement])
            return false;
    if (!Diffuseur)
        return true;
    for (const TKDDataSource *source : Diffuseur->DataObject().DataSources())
        for (const TKDDataInfo *ecouteur : source->Listeners())
            for (const TKDDataSetEventCode evenement : Evenements)
                if (ecouteur->DataSetEvent(evenement))
                    return false;
    return true;
}
