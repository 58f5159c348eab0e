#pragma once
// Whether nothing hears some of a dataset's events: neither its own
// handlers nor a listener of its framework data sources.
#include "kordan/data/kdDB.h"

#include <initializer_list>

bool SansEcoute(TDataSet *Donnees, std::initializer_list<TKDDataSetEventCode> Evenements);
// The same with the dataset's framework side known already (null when it has none).
bool SansEcoute(TDataSet *Donnees, IKDDataSetBroadcaster *Diffuseur,
                std::initializer_list<TKDDataSetEventCode> Evenements);
