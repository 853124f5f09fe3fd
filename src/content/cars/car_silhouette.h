#pragma once
// The body shape of a model family: what a player recognises a car by.

namespace content {

// Width of a tyre, which the track widths are laid out round.
inline constexpr float kTyreWidth = 0.24f;

struct CarSilhouette {
    enum class Spoiler { None, Lip, RoofLip, Wing, TallWing };

    float length = 4.4f;
    float width = 1.8f;
    float clearance = 0.14f;
    // Heights of the body's top line, front to back.
    float noseHeight = 0.62f;
    float hoodHeight = 0.86f;
    float deckHeight = 0.9f;
    float tailHeight = 0.82f;
    float roofHeight = 1.3f;
    // Along the body, as fractions of half its length from the middle
    // (+1 the front bumper, -1 the rear one).
    float windscreenBase = 0.28f;
    float roofFront = 0.02f;
    float roofRear = -0.36f;
    float rearWindowBase = -0.62f;
    // The glasshouse is this much narrower than the body on each side.
    float cabinInset = 0.12f;
    Spoiler spoiler = Spoiler::None;
    bool hoodScoop = false;
    float wheelbase = 2.6f;
    float trackWidth = 1.55f;
};

// What sets a model apart from its siblings of one family: lamps, wheels,
// trim and a spoiler of its own. Only the look: the silhouette above keeps
// the measures the physics is built on.
struct CarStyle {
    enum class HeadLamps { Slim, Round, Square, Hidden };
    enum class TailLamps { Pair, Bar, Round, Tall };
    HeadLamps headLamps = HeadLamps::Slim;
    TailLamps tailLamps = TailLamps::Pair;
    // Spokes of the rims; chrome or dark rims.
    int spokes = 5;
    bool darkRims = false;
    // Two stripes over the hood, roof and deck, in the trim's colour.
    bool stripes = false;
    // A roof in black instead of the paint.
    bool blackRoof = false;
    // -1 keeps the family's spoiler; otherwise a CarSilhouette::Spoiler.
    int spoiler = -1;
    // The cabin lower (-) or higher (+) than the family's, in metres.
    float roofOffset = 0.0f;
};

}  // namespace content
