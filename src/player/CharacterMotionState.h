#pragma once

/// Animation state of a diver; the values are the animator's "MotionState" integers.
enum class CharacterMotionState { Locomotion = 0, Fall = 1, Swim = 2, Dive = 3 };
