#pragma once
// Decimal numbers of a minimum width, as the slot file names, the challenge
// suffix of stage names, the ranking tables and the messages spell them.

#include <cstdint>
#include <string>

// str = the decimal text of value with at least width digits: leading zeros when
// zeroPad is set, otherwise leading blanks. Negative values get "-"; the others
// get "+" when plusSign is set; the sign always comes first, in front of the
// blanks. FormatNumber(s, 7, 3, 1, 0) gives "007", FormatNumber(s, -7, 3, 1, 0)
// "-007", FormatNumber(s, 7, 3, 0, 1) "+  7", FormatNumber(s, -5, 3, 0, 0) "-  5".
void FormatNumber(std::string& str, int32_t value, int32_t width, int zeroPad, int plusSign);

// str = a play time in hundredths of a second as minutes:seconds.hundredths,
// each part at least two digits: 6543 gives "01:05.43", 1234567 "205:45.67".
void FormatPlayTime(std::string& str, int32_t time);

// The number of decimal digits of value, 1 to 10; a negative value counts the
// digits of its magnitude (the most negative one included).
int32_t CountDigits(int32_t value);
