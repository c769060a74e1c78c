#pragma once

// How pointer movement turns into parameter values on every knob and fader.

namespace lullora::ParameterInteraction
{
// A drag over the control's height (width for horizontal faders) sweeps the
// whole range, but small controls never get touchier than this span.
constexpr float minimumDragSpan = 60.0f;

// With Alt (Option) held, drags and wheel notches move a tenth as far.
constexpr float fineDragFactor = 0.1f;
constexpr double wheelStep = 0.2;
constexpr double fineWheelStep = 0.02;

// Host values closer than single-precision epsilon (2^-23) to what the
// control shows are the control's own echo, not a change worth a repaint.
constexpr float syncThreshold = 1.1920929e-7f;
} // namespace lullora::ParameterInteraction
