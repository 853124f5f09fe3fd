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

// Every engine holds its peak torque flat from 4800 rpm to the curve's key
// at 5252: the horsepower peak sits below that key, so the key takes the
// peak's value. The verdict's launch window (4500 to 5500) then lies on the
// flat top, within a few tenths of a percent of the peak, and every launch
// it calls perfect pulls alike. Above 5252 the curve falls to two thirds at
// 8000, and that fall is what places the best shift inside the band.
constexpr int kTorqueRPM = 4800;
constexpr int kHorsepowerRPM = 5200;

// A tier's gearbox, power multiplier and drag.
struct TierTuning {
    // Road speed in m/s at which first gear reaches the opponent's shift
    // point (6450 rpm) on a 0.34 m wheel. Tall: the revs cross the band
    // slowly enough to see it coming, and the launch pulls through most of
    // first gear at the launch revs' torque. The slowest car of the tier,
    // shifting late, must still reach fourth gear before the line.
    float firstGearSpeed;
    // Ratio between neighbouring gears. The curve at 6550 is 1/1.18 of its
    // top and a shift there lands the revs at 5550, nearly on the top, so the
    // next gear pulls about as hard as the one left behind: the best shift is
    // in the middle of the band. An early one gives up pull the old gear
    // still had, a late one runs the engine down the falling side.
    float step;
    // The perfect-shift boost (about 4 on the torque curve) and the nitro
    // (10) are fixed offsets, so `Multiplayer` decides what they weigh
    // against a power figure of a few hundred: small enough that skill and
    // a launch in the window are worth the difference between race
    // selection's difficulty words, large enough that the skill a fully
    // upgraded tier-3 car shows stays within what "Easy" allows. Tier 3's
    // powers are the highest, so its curve is flattest per point: there the
    // boost would weigh least, and a lower multiplier with a larger torque
    // scale keeps its pace while perfect play still beats average by 0.4 s.
    float multiplayer;
    // Air drag in N per (m/s)^2 per kilogram: enough that the quickest cars
    // of a tier trap and time like real ones instead of gaining on the line
    // at every extra point of power.
    float dragPerKg;
};
constexpr TierTuning kTiers[3] = {
    {26.0f, 1.18f, 0.09f, 0.0007f},
    {28.5f, 1.18f, 0.10f, 0.0007f},
    {34.5f, 1.18f, 0.072f, 0.0009f},
};
// Close ratios need six gears to reach the line's speeds.
constexpr int kGearCount = 6;

// Engine revs per m/s of road speed per unit of ratio on a 0.34 m wheel: the
// drivetrain's engine speed is wheel rpm x ratio x 2.
constexpr float kRevsPerSpeed = 60.0f * 2.0f / (2.0f * 3.14159265f * 0.34f);

std::vector<float> Gearbox(const TierTuning& t) {
    std::vector<float> ratios;
    float ratio = 6450.0f / (kRevsPerSpeed * t.firstGearSpeed);
    for (int g = 0; g < kGearCount; ++g) {
        ratios.push_back(ratio);
        ratio /= t.step;
    }
    return ratios;
}

CarDrivetrain Drivetrain(int tier, Drive drive, float wheelRadius) {
    const TierTuning& t = kTiers[tier - 1];
    CarDrivetrain d;
    d.torqueRPM = kTorqueRPM;
    d.horsepowerRPM = kHorsepowerRPM;
    d.drive = drive;
    d.wheelRadius = wheelRadius;
    d.gears = Gears(Gearbox(t), wheelRadius);
    d.multiplayer = t.multiplayer;
    d.aerodynamicDragPerKg = t.dragPerKg;
    return d;
}

// Each family's torque scale per kilogram, evened out so that equal power
// runs equal times in every body: `balance --calibrate` prints this table.
struct TorqueScale {
    std::string_view family;
    float perKg;
};
constexpr TorqueScale kTorqueScales[] = {
    {"TunerCoupe", 0.008420f},    {"HotHatch", 0.008406f},      {"Muscle", 0.008325f},
    {"SportsSedan", 0.008378f},   {"ClassicCoupe", 0.008352f},  {"DragMuscle", 0.008302f},
    {"TimeAttack", 0.008342f},    {"PonyCar", 0.007932f},       {"RallySedan", 0.007963f},
    {"CompactCoupe", 0.007983f},  {"SportsCar", 0.007957f},     {"GrandTourer", 0.007889f},
    {"SupercarWedge", 0.012252f}, {"Hypercar", 0.012227f},      {"RearEngine", 0.012282f},
    {"JapaneseGT", 0.012282f},    {"FrontEngineGT", 0.012252f}, {"Prototype", 0.012219f},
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
        Drivetrain(1, Drive::Rear, 0.33f));
    add("HotHatch", 1,
        Body(3.9f, 1.72f, 0.6f, 0.88f, 1.0f, 0.95f, 1.45f, 0.38f, 0.12f, -0.78f, -0.9f,
             Spoiler::RoofLip, 2.45f),
        Drivetrain(1, Drive::All, 0.32f));
    add("Muscle", 1,
        Body(4.8f, 1.9f, 0.75f, 0.92f, 0.95f, 0.92f, 1.35f, 0.12f, -0.1f, -0.45f, -0.62f,
             Spoiler::Lip, 2.75f),
        Drivetrain(1, Drive::Rear, 0.36f));
    add("SportsSedan", 1,
        Body(4.5f, 1.76f, 0.65f, 0.88f, 0.95f, 0.92f, 1.42f, 0.3f, 0.08f, -0.38f, -0.58f,
             Spoiler::Lip, 2.65f),
        Drivetrain(1, Drive::Rear, 0.34f));
    add("ClassicCoupe", 1,
        Body(4.6f, 1.8f, 0.7f, 0.85f, 0.85f, 0.8f, 1.32f, 0.22f, 0.0f, -0.3f, -0.5f, Spoiler::None,
             2.7f),
        Drivetrain(1, Drive::Rear, 0.35f));
    add("DragMuscle", 1,
        Body(4.9f, 2.0f, 0.72f, 0.95f, 0.98f, 0.95f, 1.36f, 0.1f, -0.12f, -0.46f, -0.62f,
             Spoiler::TallWing, 2.8f),
        Drivetrain(1, Drive::Rear, 0.37f));
    add("TimeAttack", 1,
        Body(4.35f, 1.85f, 0.5f, 0.76f, 0.84f, 0.84f, 1.22f, 0.3f, 0.0f, -0.38f, -0.7f,
             Spoiler::TallWing, 2.6f),
        Drivetrain(1, Drive::All, 0.34f));
    // Tier 2.
    add("PonyCar", 2,
        Body(4.8f, 1.9f, 0.72f, 0.9f, 0.93f, 0.9f, 1.35f, 0.14f, -0.08f, -0.42f, -0.66f,
             Spoiler::Lip, 2.75f),
        Drivetrain(2, Drive::Rear, 0.36f));
    add("RallySedan", 2,
        Body(4.45f, 1.78f, 0.62f, 0.88f, 0.95f, 0.92f, 1.44f, 0.3f, 0.08f, -0.38f, -0.6f,
             Spoiler::TallWing, 2.6f),
        Drivetrain(2, Drive::All, 0.33f));
    add("CompactCoupe", 2,
        Body(4.2f, 1.8f, 0.58f, 0.82f, 0.9f, 0.88f, 1.3f, 0.26f, -0.02f, -0.42f, -0.8f,
             Spoiler::Lip, 2.5f),
        Drivetrain(2, Drive::Rear, 0.34f));
    add("SportsCar", 2,
        Body(4.5f, 1.86f, 0.5f, 0.78f, 0.84f, 0.82f, 1.2f, 0.05f, -0.18f, -0.5f, -0.72f,
             Spoiler::Lip, 2.65f),
        Drivetrain(2, Drive::Rear, 0.35f));
    add("GrandTourer", 2,
        Body(5.0f, 1.9f, 0.62f, 0.85f, 0.92f, 0.9f, 1.38f, 0.3f, 0.08f, -0.5f, -0.85f, Spoiler::Lip,
             2.95f),
        Drivetrain(2, Drive::All, 0.36f));
    // Tier 3 shares one engine and drive: at its powers race selection's
    // words have the least room, and a body that rose faster or slower with
    // power would carry a word over its edge.
    add("SupercarWedge", 3,
        Body(4.6f, 2.0f, 0.42f, 0.62f, 0.95f, 0.95f, 1.12f, 0.4f, 0.12f, -0.2f, -0.45f,
             Spoiler::Wing, 2.65f),
        Drivetrain(3, Drive::Rear, 0.35f));
    add("Hypercar", 3,
        Body(4.5f, 2.0f, 0.48f, 0.7f, 0.98f, 0.98f, 1.18f, 0.35f, 0.05f, -0.3f, -0.5f,
             Spoiler::None, 2.7f),
        Drivetrain(3, Drive::Rear, 0.36f));
    add("RearEngine", 3,
        Body(4.5f, 1.85f, 0.6f, 0.75f, 0.85f, 0.9f, 1.28f, 0.3f, 0.02f, -0.3f, -0.95f, Spoiler::Lip,
             2.45f),
        Drivetrain(3, Drive::Rear, 0.34f));
    {
        CarSilhouette gt = Body(4.6f, 1.86f, 0.55f, 0.82f, 0.92f, 0.92f, 1.3f, 0.22f, -0.04f, -0.4f,
                                -0.68f, Spoiler::Wing, 2.65f);
        gt.hoodScoop = true;
        add("JapaneseGT", 3, gt, Drivetrain(3, Drive::Rear, 0.34f));
    }
    add("FrontEngineGT", 3,
        Body(4.6f, 1.95f, 0.55f, 0.8f, 0.9f, 0.9f, 1.22f, 0.08f, -0.15f, -0.45f, -0.7f,
             Spoiler::Lip, 2.7f),
        Drivetrain(3, Drive::Rear, 0.35f));
    add("Prototype", 3,
        Body(4.9f, 2.05f, 0.36f, 0.58f, 0.9f, 0.95f, 1.05f, 0.42f, 0.14f, -0.22f, -0.5f,
             Spoiler::TallWing, 2.85f),
        Drivetrain(3, Drive::Rear, 0.36f));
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
