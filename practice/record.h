#pragma once

#include "patient.h"
#include "verdict.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace practice {

// What the student asks the patient.
enum class Question { Chart, Dial, PowerFlips, AxisFlips, Fog };

using Answer = std::variant<ChartAnswer, DialAnswer, FlipAnswer, Change>;

// One question and the patient's answer, with the lens in the trial frame as it was asked (none
// while the lens panel was closed), so that a record read back tells the steps apart.
struct Exchange {
    Question question = Question::Chart;
    std::optional<optics::Refraction> lens;
    CrossCylinder crossCylinder = CrossCylinder::Quarter; // for the flips
    Answer answer;
    // For the flips: what the student judged from the two pictures, before the patient
    // answered, where the student was asked first.
    std::optional<FlipAnswer> judged;

    friend bool operator==(const Exchange&, const Exchange&) = default;
};

// How a patient's round stands: running, ended with the verdict (done), or given up.
enum class Ending { Running, Done, GaveUp };

// One patient of a sequence: the sequence's seed and the patient's number in it (from 1), the
// questions asked in order, and once the round has ended how, with the verdict. The verdict
// holds the hidden eye: it is there only once the round has ended.
struct PatientRecord {
    std::uint64_t seed = 0;
    int number = 1;
    std::vector<Exchange> exchanges;
    Ending ending = Ending::Running;
    std::optional<Verdict> verdict;
};

// The record of a practice session, every patient in the order seen, the earlier ones kept.
using Record = std::vector<PatientRecord>;

} // namespace practice
