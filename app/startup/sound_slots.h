#pragma once
// The sound slots start-up builds: the project's 17 system sounds first, then
// every entry of the sound database from its second on, so database sound n
// plays in slot n + 16. Entry 0 of the database names no sound.

#include "core/containers/checked_vector.h"
#include "platform/sound/sound_slots.h"

class cSystemData;
class cDatabase;

// Sizes both tables to 17 + (database sounds - 1), at least 17, names every
// definition (one buffer, full volume) and tells PlayProjectSE how many
// project sounds there are. A name too long for a slot leaves that slot silent
// and writes one report-log line.
void BuildSoundSlots(const cSystemData& settings, const cDatabase& database, cVector<SOUNDFILEDATA>& files,
                     cVector<DSSOUNDDATA>& slots);
