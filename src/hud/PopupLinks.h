#pragma once
// The web pages the popups open in the browser.
namespace PopupLinks {

inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.marrowfen.frostdig";
inline constexpr const char* kSocialPage = "https://www.facebook.com/marrowfen";
inline constexpr const char* kOtherGamePage = "https://play.google.com/store/apps/details?id=com.marrowfen.snowtown";

}  // namespace PopupLinks
