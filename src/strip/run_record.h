#pragma once
// What a race leaves of one car's run, measured on the physics steps: the
// car's travel, speed and revs at every step from the launch, each up-shift
// with its verdict, the launch and the nitro. Fixed-size, so recording a
// step never reaches the heap.

#include <array>
#include <cstdint>

namespace strip {

enum class Grade : std::uint8_t { None, Perfect, Early, Late };

struct RunSample {
    float t = 0.0f;         // seconds after the launch
    float distance = 0.0f;  // metres the car has travelled since the launch
    float speed = 0.0f;     // metres per second along the strip
    float rpm = 0.0f;
    std::int8_t gear = 0;
};

struct ShiftMark {
    float t = 0.0f;
    float rpm = 0.0f;  // revs when the shift was pressed
    std::int8_t toGear = 0;
    Grade grade = Grade::None;
};

struct RunRecord {
    // 80 s of 50 steps a second: longer than any car takes to the line.
    static constexpr int kMaxSamples = 4000;
    static constexpr int kMaxShifts = 24;
    // The strip's quarter mile; the race's own finish line stands in for it
    // when the track has one.
    static constexpr float kQuarterMile = 402.336f;

    std::array<RunSample, kMaxSamples> samples{};
    int sampleCount = 0;
    std::array<ShiftMark, kMaxShifts> shifts{};
    int shiftCount = 0;

    bool launched = false;
    float launchRPM = 0.0f;
    Grade launchGrade = Grade::None;
    float nitroAt = -1.0f;  // seconds after the launch, -1: never fired
    float quarterDistance = kQuarterMile;
    float perfectBandLow = 0.0f;  // the revs of the perfect-shift band
    float perfectBandHigh = 0.0f;
    float maxRPM = 0.0f;

    void Clear() { *this = RunRecord{}; }
    // False once the record is full; the run goes on unrecorded.
    bool Add(const RunSample& sample) {
        if (sampleCount >= kMaxSamples) return false;
        samples[static_cast<std::size_t>(sampleCount++)] = sample;
        return true;
    }
    bool AddShift(const ShiftMark& shift) {
        if (shiftCount >= kMaxShifts) return false;
        shifts[static_cast<std::size_t>(shiftCount++)] = shift;
        return true;
    }
    const RunSample* Last() const {
        return sampleCount > 0 ? &samples[static_cast<std::size_t>(sampleCount - 1)] : nullptr;
    }
};

}  // namespace strip
