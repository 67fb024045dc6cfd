/*
 * Numbers the tracking-permission states explicitly, so reordering the names changes no value.
 */
#pragma once

namespace game {

enum class FirstAttState {
    None = 0,
    Restricted = 1,
    NotDetermined = 2,
    Denied = 3,
    Authorized = 4,
    IOSVersionUnder14 = 5
};

}  // namespace game
