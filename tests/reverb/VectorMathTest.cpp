#include "effects/reverb/VectorMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace lullora::reverb
{
namespace
{
using VectorFunction = Float4 (*) (Float4);
using ReferenceFunction = std::function<double (double)>;

// Size of one ulp at the result's magnitude, in double.
double ulpAt (double value)
{
    const float f = static_cast<float> (std::fabs (value));
    if (f < FLT_MIN)
        return std::ldexp (1.0, -149);
    return static_cast<double> (std::nextafter (f, std::numeric_limits<float>::infinity()) - f);
}

struct ErrorFigures
{
    double maxAbsolute = 0.0;
    double maxUlp = 0.0;
};

// Runs the function on every float step of `count` points across [lo, hi],
// four different arguments per call so that lanes are exercised separately.
ErrorFigures measure (VectorFunction f, const ReferenceFunction& reference, double lo, double hi, int count,
                      double ulpFloor = 0.0)
{
    ErrorFigures figures;
    for (int i = 0; i < count; i += 4)
    {
        float args[4];
        for (int lane = 0; lane < 4; ++lane)
            args[lane] = static_cast<float> (lo + (hi - lo) * (i + lane) / (count - 1));

        const Float4 result = f (Float4 (args[0], args[1], args[2], args[3]));
        for (int lane = 0; lane < 4; ++lane)
        {
            const double exact = reference (static_cast<double> (args[lane]));
            const double error = std::fabs (static_cast<double> (result[lane]) - exact);
            figures.maxAbsolute = std::max (figures.maxAbsolute, error);
            if (std::fabs (exact) >= ulpFloor)
                figures.maxUlp = std::max (figures.maxUlp, error / ulpAt (exact));
        }
    }
    return figures;
}

constexpr double pi = 3.14159265358979323846;

double sinRef (double x) { return std::sin (x); }
double cosRef (double x) { return std::cos (x); }
double tanRef (double x) { return std::tan (x); }
double expRef (double x) { return std::exp (x); }
double pow10Ref (double x) { return std::pow (10.0, x); }
} // namespace

// Accuracy over the ranges the reverb feeds in. Relative figures for sine and
// cosine skip results near their zeros, where only the absolute error means
// anything.
TEST (VectorMath, AccuracyOverTheReverbRanges)
{
    struct Case
    {
        const char* name;
        VectorFunction f;
        ReferenceFunction reference;
        double lo, hi;
        double maxAbsolute; // bound on |error|, or 0 for none
        double maxUlp;      // bound in ulps of the result
        double ulpFloor;    // results smaller than this skip the ulp check
    };

    const Case cases[] = {
        { "sin", vectorSin, sinRef, -2.0 * pi, 2.0 * pi, 1.0e-7, 2.0, 1.0e-3 },
        { "cos", vectorCos, cosRef, -2.0 * pi, 2.0 * pi, 1.0e-7, 2.0, 1.0e-3 },
        { "sin small angles", vectorSin, sinRef, 0.0, 0.01, 0.0, 1.0, 0.0 },
        { "cos small angles", vectorCos, cosRef, 0.0, 0.01, 0.0, 1.0, 0.0 },
        { "tan", vectorTan, tanRef, 0.0, 1.5, 0.0, 3.0, 0.0 },
        { "exp", vectorExp, expRef, -87.0, 88.0, 0.0, 2.0, 0.0 },
        { "exp of equaliser gains", vectorExp, expRef, -16.0 * 0.115129255, 16.0 * 0.115129255, 0.0, 2.0, 0.0 },
        { "pow10", vectorPow10, pow10Ref, -37.9, 38.0, 0.0, 2.0, 0.0 },
        { "pow10 of comb gains", vectorPow10, pow10Ref, -3.0, 0.0, 0.0, 2.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const ErrorFigures figures = measure (c.f, c.reference, c.lo, c.hi, 400000, c.ulpFloor);
        if (c.maxAbsolute > 0.0)
        {
            EXPECT_LE (figures.maxAbsolute, c.maxAbsolute);
        }
        EXPECT_LE (figures.maxUlp, c.maxUlp);
        std::printf ("  %-24s max abs %.3g, max %.2f ulp\n", c.name, figures.maxAbsolute, figures.maxUlp);
    }
}

// A table of exact landmarks: quarter turns, the preset's equaliser and
// damping angles, and exponentials that must come out exact.
TEST (VectorMath, Landmarks)
{
    struct Point
    {
        VectorFunction f;
        float x;
        double expected;
        double tolerance;
    };

    const float w0Damping = static_cast<float> (2.0 * pi * 2432.7043 / 44100.0);
    const float halfW0PreEq = static_cast<float> (pi * 242.19823 / 44100.0);
    const Point points[] = {
        { vectorSin, 0.0f, 0.0, 0.0 },
        { vectorCos, 0.0f, 1.0, 0.0 },
        { vectorSin, static_cast<float> (pi / 2), 1.0, 6.0e-8 },
        { vectorCos, static_cast<float> (pi), -1.0, 6.0e-8 },
        { vectorSin, static_cast<float> (-pi / 2), -1.0, 6.0e-8 },
        { vectorCos, w0Damping, std::cos (static_cast<double> (w0Damping)), 6.0e-8 },
        { vectorTan, static_cast<float> (pi * 1000.0 / 44100.0),
          std::tan (static_cast<double> (static_cast<float> (pi * 1000.0 / 44100.0))), 1.0e-8 },
        { vectorTan, halfW0PreEq, std::tan (static_cast<double> (halfW0PreEq)), 1.0e-9 },
        { vectorExp, 0.0f, 1.0, 0.0 },
        { vectorExp, 1.0f, std::exp (1.0), 3.0e-7 },
        { vectorPow10, 0.0f, 1.0, 0.0 },
        { vectorPow10, 1.0f, 10.0, 0.0 },
        { vectorPow10, 2.0f, 100.0, 0.0 },
        { vectorPow10, -1.0f, 0.1, 1.5e-8 },
        // 60 dB down after 12.088 s through a 51.043 ms loop.
        { vectorPow10, static_cast<float> (-3.0 * 0.051043 / 12.088434),
          std::pow (10.0, static_cast<double> (static_cast<float> (-3.0 * 0.051043 / 12.088434))), 1.2e-7 },
    };

    for (const auto& p : points)
    {
        const Float4 result = p.f (Float4 (p.x));
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_NEAR (result[lane], p.expected, p.tolerance) << "x = " << p.x << " lane " << lane;
    }
}

// Below the normal range the exponentials return exact zero, never a denormal
// or garbage from an overflowing exponent field; a decay of 1 ms on a 0.5 s
// loop asks for 10^-1500.
TEST (VectorMath, ExponentialsUnderflowToExactZero)
{
    const float arguments[] = { -38.0f, -45.0f, -100.0f, -1500.0f, -1.0e6f };
    for (const float x : arguments)
    {
        const Float4 p = vectorPow10 (Float4 (x));
        const Float4 e = vectorExp (Float4 (x * 2.30258509f));
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_EQ (p[lane], 0.0f) << x;
            EXPECT_EQ (e[lane], 0.0f) << x;
        }
    }

    // The smallest results above the cut are normal numbers.
    const Float4 justAbove = vectorPow10 (Float4 (-37.8f));
    EXPECT_GE (justAbove[0], FLT_MIN);
    EXPECT_NEAR (justAbove[0] / std::pow (10.0, static_cast<double> (-37.8f)), 1.0, 2.5e-7);
}

// Each lane is computed from its own argument.
TEST (VectorMath, LanesAreIndependent)
{
    const Float4 x (0.1f, 1.0f, 2.0f, 3.0f);
    const Float4 s = vectorSin (x);
    const Float4 c = vectorCos (x);
    const Float4 e = vectorExp (x);
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_NEAR (s[lane], std::sin (static_cast<double> (x[lane])), 6.0e-8);
        EXPECT_NEAR (c[lane], std::cos (static_cast<double> (x[lane])), 6.0e-8);
        EXPECT_NEAR (e[lane] / std::exp (static_cast<double> (x[lane])), 1.0, 2.5e-7);
    }
}
} // namespace lullora::reverb
