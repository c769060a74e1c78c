#pragma once

// Where the 66 teeth of the music box lie. One table, read by the music-box
// display and by the artwork generator that draws the tooth pictures to fit.
//
// Coordinates are in the music box's own pixels: the box sits 17 pixels below
// the top of the window, and the tooth tops below are measured from the window
// top, so they include those 17 pixels.

namespace lullora
{
constexpr int toothCount = 66;
constexpr int lowestToothNote = 31; // tooth i plays MIDI note i + 31

// Where the music box sits in the 880-pixel-wide window; its distance from
// the window top is also what the tooth tops include.
constexpr int musicBoxX = 26, musicBoxY = 17;
constexpr float toothTopOffset = (float) musicBoxY;
// The window line the tooth areas reach down to.
constexpr float toothAreaBottom = 230.0f;
// The comb's tip line in music-box pixels: tooth pictures end here and stars
// leave from here.
constexpr float combBaseline = 213.0f;

// Tooth tip rectangle: toothX[i], then this top, width and height.
constexpr float toothTipTop = 193.0f;
constexpr float toothTipWidth = 13.0f;
constexpr float toothTipHeight = 20.0f;

// Lowest note first. x: left of the tooth's area minus one pixel; top: top of
// the tooth in window pixels (the teeth get shorter towards the treble);
// width: the tooth's width.
struct ToothArea
{
    float x, top, width;
};

constexpr ToothArea toothAreas[toothCount] = {
    { 0.0000f, 41.8794f, 10.6682f },   { 12.6562f, 45.4180f, 10.5704f },  { 25.3145f, 48.9085f, 10.4724f },
    { 37.9707f, 52.3586f, 10.3746f },  { 50.6289f, 55.7569f, 10.2767f },  { 63.2852f, 59.1327f, 10.1788f },
    { 75.9414f, 62.4459f, 10.0810f },  { 88.5977f, 65.7254f, 9.9831f },   { 101.2560f, 68.9611f, 9.8850f },
    { 113.9100f, 72.1575f, 9.7880f },  { 126.5680f, 75.3383f, 9.6900f },  { 139.2250f, 78.4404f, 9.5910f },
    { 151.8850f, 81.5214f, 9.4930f },  { 164.5390f, 84.5363f, 9.3960f },  { 177.1950f, 87.5281f, 9.2980f },
    { 189.8540f, 90.4823f, 9.2000f },  { 202.5100f, 93.3899f, 9.1020f },  { 215.1660f, 96.2436f, 9.0040f },
    { 227.8240f, 99.0469f, 8.9070f },  { 240.4800f, 101.7940f, 8.8090f }, { 253.1390f, 104.5080f, 8.7100f },
    { 265.7950f, 107.1790f, 8.6130f }, { 278.4490f, 109.8030f, 8.5150f }, { 291.1090f, 112.3500f, 8.4170f },
    { 303.7640f, 114.8590f, 8.3190f }, { 316.4220f, 117.2730f, 8.2210f }, { 329.0780f, 119.6700f, 8.1240f },
    { 341.7340f, 121.9870f, 8.0260f }, { 354.3910f, 124.2970f, 7.9270f }, { 367.0490f, 126.4560f, 7.8300f },
    { 379.7050f, 128.6150f, 7.7320f }, { 392.3610f, 130.6170f, 7.6340f }, { 405.0180f, 132.6030f, 7.5360f },
    { 417.6760f, 134.5140f, 7.4380f }, { 430.3320f, 136.4050f, 7.3410f }, { 442.9880f, 138.2440f, 7.2430f },
    { 455.6460f, 140.0410f, 7.1450f }, { 468.3030f, 141.8040f, 7.0470f }, { 480.9610f, 143.5100f, 6.9490f },
    { 493.6170f, 145.2000f, 6.8510f }, { 506.2750f, 146.8480f, 6.7540f }, { 518.9300f, 148.4780f, 6.6550f },
    { 531.5880f, 150.0390f, 6.5570f }, { 544.2440f, 151.5840f, 6.4600f }, { 556.9000f, 153.0610f, 6.3620f },
    { 569.5570f, 154.5230f, 6.2640f }, { 582.2130f, 155.9450f, 6.1660f }, { 594.8710f, 157.3380f, 6.0680f },
    { 607.5270f, 158.6790f, 5.9710f }, { 620.1860f, 159.9780f, 5.8720f }, { 632.8400f, 161.2400f, 5.7740f },
    { 645.4980f, 162.4610f, 5.6770f }, { 658.1540f, 163.6620f, 5.5790f }, { 670.8120f, 164.7970f, 5.4810f },
    { 683.4670f, 165.8930f, 5.3830f }, { 696.1270f, 166.9520f, 5.2850f }, { 708.7830f, 167.9620f, 5.1880f },
    { 721.4410f, 168.9320f, 5.0900f }, { 734.0960f, 169.8560f, 4.9910f }, { 746.7540f, 170.7170f, 4.8940f },
    { 759.4100f, 171.5350f, 4.7960f }, { 772.0660f, 172.2960f, 4.6980f }, { 784.7230f, 172.9910f, 4.6000f },
    { 797.3790f, 173.6210f, 4.5019f }, { 810.0370f, 174.1770f, 4.4040f }, { 822.6930f, 174.6250f, 4.3070f },
};

// Left edge of each tooth picture: 13 pixels a tooth, one less at every tooth
// whose step is 12.
constexpr int toothX[toothCount] = {
    0,   12,  25,  37,  50,  63,  75,  88,  100, 113, 126, 138, 151, 163, 176, 189, 201, 214, 227, 239, 252, 264,
    277, 290, 302, 315, 327, 340, 353, 365, 378, 390, 403, 416, 428, 441, 453, 466, 479, 491, 504, 517, 529, 542,
    554, 567, 580, 592, 605, 617, 630, 643, 655, 668, 680, 693, 706, 718, 731, 743, 756, 769, 781, 794, 806, 819,
};

struct ToothRect
{
    float x, y, width, height;

    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
};

// The clickable area of a tooth, which is also where its light beam shines.
constexpr ToothRect toothHitRect (int i)
{
    return { toothAreas[i].x + 1.0f, toothAreas[i].top - toothTopOffset, toothAreas[i].width,
             toothAreaBottom - toothAreas[i].top };
}

constexpr ToothRect toothTipRect (int i)
{
    return { static_cast<float> (toothX[i]), toothTipTop, toothTipWidth, toothTipHeight };
}
} // namespace lullora
