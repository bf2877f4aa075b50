// Mouse button and modifier bits handed to the views' mouse handlers.
#pragma once

enum CButtonState : long {
    kLButton = 1 << 0,
    kRButton = 1 << 1,
    kMButton = 1 << 2,
    kControl = 1 << 3,
    kShift = 1 << 4,
    kAlt = 1 << 5,
};
