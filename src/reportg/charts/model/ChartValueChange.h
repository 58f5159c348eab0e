#pragma once
// Stores value in member; true when it was another value, so the holder
// announces only real changes.
template <class V>
bool storeIfChanged(V &member, const V &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}
