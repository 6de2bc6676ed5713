#pragma once
// Reading "name=value&name=value" texts: POST form bodies and query strings.
#include <map>
#include <string>

// Each value percent-decoded ('+' is a space); a name given twice keeps its first value.
// Pairs without '=' are ignored.
std::map<std::string, std::string> parseForm(const std::string& text);
// "%xx" turned into its byte ('+' into a space when asked); a '%' without two hex digits stays.
std::string percentDecode(const std::string& text, bool plusIsSpace);
