#pragma once

// The version of the game the events name, so that the publisher can tell
// builds apart; a release build may set it (-DSW_APP_VERSION="1.2.0").
#ifndef SW_APP_VERSION
#define SW_APP_VERSION "1.0.0"
#endif

namespace sw {

inline constexpr const char* kAppVersion = SW_APP_VERSION;

}  // namespace sw
