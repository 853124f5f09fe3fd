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

// Every tier drives a three-speed box. The perfect-shift boost replaces the
// nitro's share while it runs and each graded shift restarts it; with more
// graded shifts, nitro fired in second gear would be spent before the boost
// ever let it show. The multipliers are small so that the boost (about 4 on
// the torque curve) and the nitro (10) weigh against a power figure of a few
// hundred: perfect shifting is worth some 60 points of power, which is what
// the difficulty words of race selection need. The torque scales here only
// stand until a family is calibrated below.
CarDrivetrain Drivetrain(int tier, int torqueRPM, int horsepowerRPM, Drive drive,
                         float wheelRadius) {
    CarDrivetrain d;
    d.torqueRPM = torqueRPM;
    d.horsepowerRPM = horsepowerRPM;
    d.drive = drive;
    d.wheelRadius = wheelRadius;
    switch (tier) {
        case 1:
            d.gears = Gears({7.6f, 3.0f, 1.95f}, wheelRadius);
            d.multiplayer = 0.05f;
            d.torqueScalePerKg = 0.0143f;
            break;
        case 2:
            d.gears = Gears({7.6f, 3.0f, 1.95f}, wheelRadius);
            d.multiplayer = 0.055f;
            d.torqueScalePerKg = 0.013f;
            break;
        default:
            // A longer first gear: the fastest cars still spend 0.8 s in it.
            d.gears = Gears({6.2f, 2.75f, 1.8f}, wheelRadius);
            d.multiplayer = 0.062f;
            d.torqueScalePerKg = 0.0124f;
            break;
    }
    return d;
}

// Each family's torque scale per kilogram, evened out so that equal power
// runs equal times in every body: `balance --calibrate` prints this table.
struct TorqueScale {
    std::string_view family;
    float perKg;
};
constexpr TorqueScale kTorqueScales[] = {
    {"TunerCoupe", 0.0146f},      {"HotHatch", 0.014315f},      {"Muscle", 0.014047f},
    {"SportsSedan", 0.014521f},   {"ClassicCoupe", 0.014088f},  {"DragMuscle", 0.014012f},
    {"TimeAttack", 0.014512f},    {"PonyCar", 0.012929f},       {"RallySedan", 0.013248f},
    {"CompactCoupe", 0.013369f},  {"SportsCar", 0.013183f},     {"GrandTourer", 0.012943f},
    {"SupercarWedge", 0.012067f}, {"Hypercar", 0.012037f},      {"RearEngine", 0.012133f},
    {"JapaneseGT", 0.012133f},    {"FrontEngineGT", 0.012099f}, {"Prototype", 0.012030f},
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
        Drivetrain(1, 4000, 7600, Drive::Rear, 0.33f));
    add("HotHatch", 1,
        Body(3.9f, 1.72f, 0.6f, 0.88f, 1.0f, 0.95f, 1.45f, 0.38f, 0.12f, -0.78f, -0.9f,
             Spoiler::RoofLip, 2.45f),
        Drivetrain(1, 4200, 7400, Drive::All, 0.32f));
    add("Muscle", 1,
        Body(4.8f, 1.9f, 0.75f, 0.92f, 0.95f, 0.92f, 1.35f, 0.12f, -0.1f, -0.45f, -0.62f,
             Spoiler::Lip, 2.75f),
        Drivetrain(1, 3700, 7200, Drive::Rear, 0.36f));
    add("SportsSedan", 1,
        Body(4.5f, 1.76f, 0.65f, 0.88f, 0.95f, 0.92f, 1.42f, 0.3f, 0.08f, -0.38f, -0.58f,
             Spoiler::Lip, 2.65f),
        Drivetrain(1, 4100, 7600, Drive::Rear, 0.34f));
    add("ClassicCoupe", 1,
        Body(4.6f, 1.8f, 0.7f, 0.85f, 0.85f, 0.8f, 1.32f, 0.22f, 0.0f, -0.3f, -0.5f, Spoiler::None,
             2.7f),
        Drivetrain(1, 3800, 7200, Drive::Rear, 0.35f));
    add("DragMuscle", 1,
        Body(4.9f, 2.0f, 0.72f, 0.95f, 0.98f, 0.95f, 1.36f, 0.1f, -0.12f, -0.46f, -0.62f,
             Spoiler::TallWing, 2.8f),
        Drivetrain(1, 3600, 7200, Drive::Rear, 0.37f));
    add("TimeAttack", 1,
        Body(4.35f, 1.85f, 0.5f, 0.76f, 0.84f, 0.84f, 1.22f, 0.3f, 0.0f, -0.38f, -0.7f,
             Spoiler::TallWing, 2.6f),
        Drivetrain(1, 4400, 7800, Drive::All, 0.34f));
    // Tier 2.
    add("PonyCar", 2,
        Body(4.8f, 1.9f, 0.72f, 0.9f, 0.93f, 0.9f, 1.35f, 0.14f, -0.08f, -0.42f, -0.66f,
             Spoiler::Lip, 2.75f),
        Drivetrain(2, 3800, 7300, Drive::Rear, 0.36f));
    add("RallySedan", 2,
        Body(4.45f, 1.78f, 0.62f, 0.88f, 0.95f, 0.92f, 1.44f, 0.3f, 0.08f, -0.38f, -0.6f,
             Spoiler::TallWing, 2.6f),
        Drivetrain(2, 4200, 7700, Drive::All, 0.33f));
    add("CompactCoupe", 2,
        Body(4.2f, 1.8f, 0.58f, 0.82f, 0.9f, 0.88f, 1.3f, 0.26f, -0.02f, -0.42f, -0.8f,
             Spoiler::Lip, 2.5f),
        Drivetrain(2, 4100, 7700, Drive::Rear, 0.34f));
    add("SportsCar", 2,
        Body(4.5f, 1.86f, 0.5f, 0.78f, 0.84f, 0.82f, 1.2f, 0.05f, -0.18f, -0.5f, -0.72f,
             Spoiler::Lip, 2.65f),
        Drivetrain(2, 3900, 7500, Drive::Rear, 0.35f));
    add("GrandTourer", 2,
        Body(5.0f, 1.9f, 0.62f, 0.85f, 0.92f, 0.9f, 1.38f, 0.3f, 0.08f, -0.5f, -0.85f, Spoiler::Lip,
             2.95f),
        Drivetrain(2, 4000, 7500, Drive::All, 0.36f));
    // Tier 3 shares one engine and drive: at its powers race selection's
    // words have the least room, and a body that rose faster or slower with
    // power would carry a word over its edge.
    add("SupercarWedge", 3,
        Body(4.6f, 2.0f, 0.42f, 0.62f, 0.95f, 0.95f, 1.12f, 0.4f, 0.12f, -0.2f, -0.45f,
             Spoiler::Wing, 2.65f),
        Drivetrain(3, 4000, 7600, Drive::Rear, 0.35f));
    add("Hypercar", 3,
        Body(4.5f, 2.0f, 0.48f, 0.7f, 0.98f, 0.98f, 1.18f, 0.35f, 0.05f, -0.3f, -0.5f,
             Spoiler::None, 2.7f),
        Drivetrain(3, 4000, 7600, Drive::Rear, 0.36f));
    add("RearEngine", 3,
        Body(4.5f, 1.85f, 0.6f, 0.75f, 0.85f, 0.9f, 1.28f, 0.3f, 0.02f, -0.3f, -0.95f, Spoiler::Lip,
             2.45f),
        Drivetrain(3, 4000, 7600, Drive::Rear, 0.34f));
    {
        CarSilhouette gt = Body(4.6f, 1.86f, 0.55f, 0.82f, 0.92f, 0.92f, 1.3f, 0.22f, -0.04f, -0.4f,
                                -0.68f, Spoiler::Wing, 2.65f);
        gt.hoodScoop = true;
        add("JapaneseGT", 3, gt, Drivetrain(3, 4000, 7600, Drive::Rear, 0.34f));
    }
    add("FrontEngineGT", 3,
        Body(4.6f, 1.95f, 0.55f, 0.8f, 0.9f, 0.9f, 1.22f, 0.08f, -0.15f, -0.45f, -0.7f,
             Spoiler::Lip, 2.7f),
        Drivetrain(3, 4000, 7600, Drive::Rear, 0.35f));
    add("Prototype", 3,
        Body(4.9f, 2.05f, 0.36f, 0.58f, 0.9f, 0.95f, 1.05f, 0.42f, 0.14f, -0.22f, -0.5f,
             Spoiler::TallWing, 2.85f),
        Drivetrain(3, 4000, 7600, Drive::Rear, 0.36f));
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
