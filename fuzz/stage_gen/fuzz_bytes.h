#pragma once
// cFuzzBytes: reads a fuzz input as a stream of choices. Every read is a
// value inside the range asked for, whatever the bytes are, so a generator
// built on it makes valid data from any input; a finished input reads as
// zero bytes (the lowest choice), so a short input still makes a whole thing.
//
//   cFuzzBytes in(data, size);
//   const int32_t kind = in.Range(0, 39);   // one byte
//   const int32_t power = in.Range(-999999, 999999);   // four bytes
//   if (in.Chance(4)) ...                   // one time in four

#include <cstddef>
#include <cstdint>

class cFuzzBytes {
 public:
  cFuzzBytes(const uint8_t* data, std::size_t size) : m_lpData(data), m_nSize(size) {}

  // The next byte; 0 past the end.
  uint8_t Byte() { return m_nPos < m_nSize ? m_lpData[m_nPos++] : 0; }
  // A value of lo..hi (inclusive; lo when hi < lo), from as few bytes as the
  // range needs.
  int32_t Range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo) + 1;
    uint64_t bits = 0;
    for (uint64_t reach = 1; reach < span; reach <<= 8) bits = (bits << 8) | Byte();
    return static_cast<int32_t>(int64_t{lo} + static_cast<int64_t>(bits % span));
  }
  // True one time in n (n >= 1), from one byte; false past the end.
  bool Chance(int32_t n) { return m_nPos < m_nSize && Byte() % n == 0; }
  bool Finished() const { return m_nPos >= m_nSize; }
  // Bytes read so far.
  std::size_t Used() const { return m_nPos; }

 private:
  const uint8_t* m_lpData;
  std::size_t m_nSize;
  std::size_t m_nPos = 0;
};
