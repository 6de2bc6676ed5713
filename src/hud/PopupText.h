#pragma once
// Texts of the popups that carry a number: the text files hold a printf-style conversion
// ("%0.0f seconds left"). The text is data, so it is never used as a format itself: only its
// first number conversion is filled, anything else stays as written ("%%" reads as "%").
#include <string>

std::string fillNumber(const std::string& text, double value);
// "%02d:%02d:%02d" of whole seconds (negative counts as 0).
std::string clockText(int seconds);
