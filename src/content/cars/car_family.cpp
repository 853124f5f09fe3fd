#include "content/cars/car_family.h"

namespace content {
namespace {

using Drive = DrivenWheels;
using Spoiler = CarSilhouette::Spoiler;

// Ratios below are for a 0.34 m wheel; a family on other wheels scales them
// so every gear keeps its road speed at the rev limit.
std::vector<float> Gears(std::vector<float> ratios, float wheelRadius) {
    for (float& r : ratios) r *= wheelRadius / 0.34f;
    return ratios;
}

CarSilhouette Body(float length, float width, float nose, float hood, float deck, float tail,
                   float roof, float windscreen, float roofFront, float roofRear, float rearWindow,
                   Spoiler spoiler, float wheelbase) {
    CarSilhouette s;
    s.length = length;
    s.width = width;
    s.noseHeight = nose;
    s.hoodHeight = hood;
    s.deckHeight = deck;
    s.tailHeight = tail;
    s.roofHeight = roof;
    s.windscreenBase = windscreen;
    s.roofFront = roofFront;
    s.roofRear = roofRear;
    s.rearWindowBase = rearWindow;
    s.spoiler = spoiler;
    s.wheelbase = wheelbase;
    // The tyres sit just inside the body sides, whose fenders cover their tops.
    s.trackWidth = width - kTyreWidth - 0.05f;
    return s;
}

// A tier's gearbox and power figures.
struct TierTuning {
    // Road speed in m/s at which first gear reaches the opponent's shift
    // point (6450 rpm) on a 0.34 m wheel: the quicker the tier, the taller its
    // gears, so every gear from second up still lasts long enough to see the
    // band coming in the quickest car of the tier.
    float firstGearSpeed;
    // Ratio between neighbouring gears from second up: a shift at the top of
    // the perfect band (6800) lands the revs just under the torque peak, and
    // the pull of the next gear overtakes the one of the gear in use inside
    // the band, so an early shift and a late one both cost time.
    float step;
    // First to second is closer: a taller first gear keeps the launch below
    // what the tyres pass on and 0-100 km/h within what real cars manage.
    float firstStep;
    // The perfect-shift boost (about 4 on the torque curve) and the nitro
    // (10) are fixed offsets, so `Multiplayer` decides what they weigh
    // against a power figure of a few hundred: small enough that skill is
    // worth the difference between race selection's difficulty words, large
    // enough that a shot of nitro does not outweigh skill.
    float multiplayer;
};
constexpr TierTuning kTiers[3] = {
    {18.0f, 1.40f, 1.40f, 0.12f},
    {19.5f, 1.40f, 1.40f, 0.135f},
    {26.0f, 1.40f, 1.25f, 0.17f},
};
constexpr int kGearCount = 5;

// Engine revs per m/s of road speed per unit of ratio on a 0.34 m wheel: the
// drivetrain's engine speed is wheel rpm x ratio x 2.
constexpr float kRevsPerSpeed = 60.0f * 2.0f / (2.0f * 3.14159265f * 0.34f);

std::vector<float> FiveSpeed(const TierTuning& t) {
    std::vector<float> ratios;
    float ratio = 6450.0f / (kRevsPerSpeed * t.firstGearSpeed);
    for (int g = 0; g < kGearCount; ++g) {
        ratios.push_back(ratio);
        ratio /= g == 0 ? t.firstStep : t.step;
    }
    return ratios;
}

CarDrivetrain Drivetrain(int tier, int torqueRPM, int horsepowerRPM, Drive drive,
                         float wheelRadius) {
    const TierTuning& t = kTiers[tier - 1];
    CarDrivetrain d;
    d.torqueRPM = torqueRPM;
    d.horsepowerRPM = horsepowerRPM;
    d.drive = drive;
    d.wheelRadius = wheelRadius;
    d.gears = Gears(FiveSpeed(t), wheelRadius);
    d.multiplayer = t.multiplayer;
    // Enough air drag that the quickest cars of the game trap and time like
    // real ones instead of gaining on the line at every extra point of power.
    d.aerodynamicDragPerKg = 0.00025f;
    return d;
}

// Each family's torque scale per kilogram, evened out so that equal power
// runs equal times in every body: `balance --calibrate` prints this table.
struct TorqueScale {
    std::string_view family;
    float perKg;
};
constexpr TorqueScale kTorqueScales[] = {
    {"TunerCoupe", 0.005840f},    {"HotHatch", 0.005808f},      {"Muscle", 0.005753f},
    {"SportsSedan", 0.005799f},   {"ClassicCoupe", 0.005775f},  {"DragMuscle", 0.005733f},
    {"TimeAttack", 0.005752f},    {"PonyCar", 0.005246f},       {"RallySedan", 0.005258f},
    {"CompactCoupe", 0.005288f},  {"SportsCar", 0.005267f},     {"GrandTourer", 0.005196f},
    {"SupercarWedge", 0.004634f}, {"Hypercar", 0.004623f},      {"RearEngine", 0.004648f},
    {"JapaneseGT", 0.004648f},    {"FrontEngineGT", 0.004634f}, {"Prototype", 0.004620f},
};

float TorqueScaleOf(std::string_view family, float fallback) {
    for (const TorqueScale& t : kTorqueScales) {
        if (t.family == family) return t.perKg;
    }
    return fallback;
}

std::vector<CarFamily> BuildFamilies() {
    std::vector<CarFamily> f;
    auto add = [&f](std::string_view name, int tier, CarSilhouette body, CarDrivetrain drive) {
        f.push_back(CarFamily{name, tier, body, std::move(drive)});
    };
    // Tier 1.
    add("TunerCoupe", 1,
        Body(4.3f, 1.76f, 0.55f, 0.8f, 0.86f, 0.84f, 1.25f, 0.3f, 0.0f, -0.38f, -0.72f,
             Spoiler::Wing, 2.55f),
        Drivetrain(1, 5200, 7200, Drive::Rear, 0.33f));
    add("HotHatch", 1,
        Body(3.9f, 1.72f, 0.6f, 0.88f, 1.0f, 0.95f, 1.45f, 0.38f, 0.12f, -0.78f, -0.9f,
             Spoiler::RoofLip, 2.45f),
        Drivetrain(1, 5200, 7200, Drive::All, 0.32f));
    add("Muscle", 1,
        Body(4.8f, 1.9f, 0.75f, 0.92f, 0.95f, 0.92f, 1.35f, 0.12f, -0.1f, -0.45f, -0.62f,
             Spoiler::Lip, 2.75f),
        Drivetrain(1, 5200, 7200, Drive::Rear, 0.36f));
    add("SportsSedan", 1,
        Body(4.5f, 1.76f, 0.65f, 0.88f, 0.95f, 0.92f, 1.42f, 0.3f, 0.08f, -0.38f, -0.58f,
             Spoiler::Lip, 2.65f),
        Drivetrain(1, 5200, 7200, Drive::Rear, 0.34f));
    add("ClassicCoupe", 1,
        Body(4.6f, 1.8f, 0.7f, 0.85f, 0.85f, 0.8f, 1.32f, 0.22f, 0.0f, -0.3f, -0.5f, Spoiler::None,
             2.7f),
        Drivetrain(1, 5200, 7200, Drive::Rear, 0.35f));
    add("DragMuscle", 1,
        Body(4.9f, 2.0f, 0.72f, 0.95f, 0.98f, 0.95f, 1.36f, 0.1f, -0.12f, -0.46f, -0.62f,
             Spoiler::TallWing, 2.8f),
        Drivetrain(1, 5200, 7200, Drive::Rear, 0.37f));
    add("TimeAttack", 1,
        Body(4.35f, 1.85f, 0.5f, 0.76f, 0.84f, 0.84f, 1.22f, 0.3f, 0.0f, -0.38f, -0.7f,
             Spoiler::TallWing, 2.6f),
        Drivetrain(1, 5200, 7200, Drive::All, 0.34f));
    // Tier 2.
    add("PonyCar", 2,
        Body(4.8f, 1.9f, 0.72f, 0.9f, 0.93f, 0.9f, 1.35f, 0.14f, -0.08f, -0.42f, -0.66f,
             Spoiler::Lip, 2.75f),
        Drivetrain(2, 5200, 7200, Drive::Rear, 0.36f));
    add("RallySedan", 2,
        Body(4.45f, 1.78f, 0.62f, 0.88f, 0.95f, 0.92f, 1.44f, 0.3f, 0.08f, -0.38f, -0.6f,
             Spoiler::TallWing, 2.6f),
        Drivetrain(2, 5200, 7200, Drive::All, 0.33f));
    add("CompactCoupe", 2,
        Body(4.2f, 1.8f, 0.58f, 0.82f, 0.9f, 0.88f, 1.3f, 0.26f, -0.02f, -0.42f, -0.8f,
             Spoiler::Lip, 2.5f),
        Drivetrain(2, 5200, 7200, Drive::Rear, 0.34f));
    add("SportsCar", 2,
        Body(4.5f, 1.86f, 0.5f, 0.78f, 0.84f, 0.82f, 1.2f, 0.05f, -0.18f, -0.5f, -0.72f,
             Spoiler::Lip, 2.65f),
        Drivetrain(2, 5200, 7200, Drive::Rear, 0.35f));
    add("GrandTourer", 2,
        Body(5.0f, 1.9f, 0.62f, 0.85f, 0.92f, 0.9f, 1.38f, 0.3f, 0.08f, -0.5f, -0.85f, Spoiler::Lip,
             2.95f),
        Drivetrain(2, 5200, 7200, Drive::All, 0.36f));
    // Tier 3 shares one engine and drive: at its powers race selection's
    // words have the least room, and a body that rose faster or slower with
    // power would carry a word over its edge.
    add("SupercarWedge", 3,
        Body(4.6f, 2.0f, 0.42f, 0.62f, 0.95f, 0.95f, 1.12f, 0.4f, 0.12f, -0.2f, -0.45f,
             Spoiler::Wing, 2.65f),
        Drivetrain(3, 5000, 7000, Drive::Rear, 0.35f));
    add("Hypercar", 3,
        Body(4.5f, 2.0f, 0.48f, 0.7f, 0.98f, 0.98f, 1.18f, 0.35f, 0.05f, -0.3f, -0.5f,
             Spoiler::None, 2.7f),
        Drivetrain(3, 5000, 7000, Drive::Rear, 0.36f));
    add("RearEngine", 3,
        Body(4.5f, 1.85f, 0.6f, 0.75f, 0.85f, 0.9f, 1.28f, 0.3f, 0.02f, -0.3f, -0.95f, Spoiler::Lip,
             2.45f),
        Drivetrain(3, 5000, 7000, Drive::Rear, 0.34f));
    {
        CarSilhouette gt = Body(4.6f, 1.86f, 0.55f, 0.82f, 0.92f, 0.92f, 1.3f, 0.22f, -0.04f, -0.4f,
                                -0.68f, Spoiler::Wing, 2.65f);
        gt.hoodScoop = true;
        add("JapaneseGT", 3, gt, Drivetrain(3, 5000, 7000, Drive::Rear, 0.34f));
    }
    add("FrontEngineGT", 3,
        Body(4.6f, 1.95f, 0.55f, 0.8f, 0.9f, 0.9f, 1.22f, 0.08f, -0.15f, -0.45f, -0.7f,
             Spoiler::Lip, 2.7f),
        Drivetrain(3, 5000, 7000, Drive::Rear, 0.35f));
    add("Prototype", 3,
        Body(4.9f, 2.05f, 0.36f, 0.58f, 0.9f, 0.95f, 1.05f, 0.42f, 0.14f, -0.22f, -0.5f,
             Spoiler::TallWing, 2.85f),
        Drivetrain(3, 5000, 7000, Drive::Rear, 0.36f));
    for (CarFamily& family : f) {
        family.drivetrain.torqueScalePerKg =
            TorqueScaleOf(family.name, family.drivetrain.torqueScalePerKg);
    }
    return f;
}

}  // namespace

const std::vector<CarFamily>& CarFamilies() {
    static const std::vector<CarFamily> families = BuildFamilies();
    return families;
}

const CarFamily* FindCarFamily(std::string_view name) {
    for (const CarFamily& family : CarFamilies()) {
        if (family.name == name) return &family;
    }
    return nullptr;
}

}  // namespace content
