#pragma once
// Float text that reads and writes the same on every compiler we ship with:
// the web build's standard library has no floating-point from_chars/to_chars,
// so both builds go through these. Reading follows std::from_chars (general
// format, no leading '+' or spaces, result_out_of_range past the type's range);
// writing gives the shortest text that reads back exactly, laid out as
// std::to_chars without a format does (fixed or scientific, whichever is
// shorter, fixed on a tie).

#include <charconv>

namespace engine {

std::from_chars_result ParseFloat(const char* first, const char* last, float& out);
std::from_chars_result ParseFloat(const char* first, const char* last, double& out);

// The buffer needs room for 32 characters; returns one past the last written.
char* FormatShortest(char* first, float value);
char* FormatShortest(char* first, double value);
// The same digits, always as d.ddde+XX (std::chars_format::scientific).
char* FormatShortestScientific(char* first, float value);

} // namespace engine
