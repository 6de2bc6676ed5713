#pragma once
// The texts of the buttons whose service the device lacks, and of the desktop's own answers
// (the medals list, the saved share picture), by their index in getHostMsg.
#include <string>

namespace HostMsg {

enum Index {
    Leaderboard,        // no leaderboard here
    NoBrowser,          // no browser here; %s the address
    OfferWall,          // no offer walls here
    MedalsTitle,        // title of the medals list
    NoMedals,           // the list when none is earned
    PictureSaved,       // %s the picture's path
    NoOffers,           // the cross-promotion list is empty
    OffersUnreachable,  // the cross-promotion list could not be had
    RouletteOpensIn,    // %d whole minutes, rounded up
    GameSaved,
    QuitQuestion,
    HealCoupon,         // caption of the coupon popup in heal mode
    Coupon,             // caption of the coupon popup
    MedalSeparator,     // between two medal names
    FirstMedal,         // names of achievements 0..9 follow
    OpeningPage = FirstMedal + 10,  // %s the address being opened
};

// The text of `index` with its one "%s" replaced by `value` (the text is data, never a format).
std::string withText(Index index, const std::string& value);
// The roulette's note: the minutes left, rounded up (at least 1).
std::string rouletteOpensIn(float secondsLeft);
// The names of the medals whose flag is set, in their order; the "none yet" text when none is.
std::string medalsList(const int* unlocked, int count);

}  // namespace HostMsg
