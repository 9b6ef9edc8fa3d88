#pragma once
// The 8-bit mix tables of the sample (bmp\hbt\hbt00.dat .. hbt23.dat), one per
// colour scheme of the palette option: entry [a * 256 + b] is the palette index
// nearest (plain RGB distance, the lowest index on a tie) to the half-and-half
// mix of colours a and b of the program palette as that scheme recolours it.
// The mix is symmetric, so the order the translucent blit looks entries up in
// (destination first) needs no care.
//
//   const std::vector<uint8_t>& table = SampleBlendTable(5);   // 65536 bytes

#include <cstdint>
#include <vector>

class cProjectFiles;

// Computed once per process and kept; option 0..23.
const std::vector<uint8_t>& SampleBlendTable(int32_t option);

// Writes the 24 tables.
bool WriteSampleBlendTables(cProjectFiles& files);
