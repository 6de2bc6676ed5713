#pragma once
// The click reply of the cross-promotion network: "1|link".
#include <string>
#include <string_view>
#include <vector>

struct ClickReply {
    enum class Result { Refused, NoLink, NotWeb, Link };
    std::vector<std::string> records;  // for the log
    Result result = Result::Refused;   // Refused: status not "1"; NoLink: only the status
    std::string link;                  // Link: an http:// or https:// address with a host
};

ClickReply parseClickReply(std::string_view body);
