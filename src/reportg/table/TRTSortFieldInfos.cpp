#include "TRTSortFieldInfos.h"

void TRTSortFieldInfos::PublishProperties(TPropertyPublisher<TRTSortFieldInfos> &p)
{
    p.string("SortFieldName", &TRTSortFieldInfos::SortFieldName, &TRTSortFieldInfos::SetSortFieldName);
    p.enumeration("SortKind", &TRTSortFieldInfos::SortKind, &TRTSortFieldInfos::SetSortKind,
                  {"rgsfkAscending", "rgsfkDescending"})
        .byDefault(rgsfkAscending);
}
