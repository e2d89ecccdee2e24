// The hidden eyes of a practice round: the generator against its published outputs, the seed as
// the class types it, and the eyes a seed gives: the same for the same seed on every machine,
// different for different seeds, and spread over the whole of the chosen ranges.
#include "patient_generator.h"
#include "random_sequence.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

using namespace practice;

Q_DECLARE_METATYPE(practice::PracticeOptions)

namespace {

std::vector<optics::Refraction> eyes(std::uint64_t seed, const PracticeOptions& options, int count)
{
    PatientGenerator generator(seed, options);
    std::vector<optics::Refraction> drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(generator.next());
    return drawn;
}

QString text(const optics::Refraction& r)
{
    return QString("%1/%2x%3").arg(r.sphere).arg(r.cylinder).arg(r.axis);
}

} // namespace

class TstPracticePatients : public QObject {
    Q_OBJECT

private slots:
    // The first outputs of SplitMix64 from seed 0 as its reference code gives them. An output
    // at or beyond the largest multiple of n is drawn again: for n = 2^63 + 1 every output
    // above 2^63 is, so the first (0xE220...) is thrown away and the second taken whole.
    void generatorGivesThePublishedOutputs()
    {
        SplitMix64 g(0);
        QCOMPARE(g.next(), std::uint64_t { 0xE220A8397B1DCDAFu });
        QCOMPARE(g.next(), std::uint64_t { 0x6E789E6AA1B965F4u });
        QCOMPARE(g.next(), std::uint64_t { 0x06C45D188009454Fu });
        SplitMix64 rejecting(0);
        QCOMPARE(rejecting.below((std::uint64_t { 1 } << 63) + 1),
            std::uint64_t { 0x6E789E6AA1B965F4u });
    }

    // Every number below n comes out, none beyond, each about as often as the others: within
    // six standard deviations of n draws' binomial count, over 2000 draws per number.
    void belowIsUniform()
    {
        for (const std::uint64_t n : { 1u, 2u, 3u, 7u, 21u, 41u, 180u }) {
            SplitMix64 g(n * 7919);
            const int draws = 2000 * static_cast<int>(n);
            std::vector<int> counts(n, 0);
            for (int i = 0; i < draws; ++i) {
                const std::uint64_t x = g.below(n);
                QVERIFY2(x < n, qPrintable(QString("%1 of %2").arg(x).arg(n)));
                ++counts[x];
            }
            const double p = 1.0 / static_cast<double>(n);
            const double spread = 6 * std::sqrt(draws * p * (1 - p)) + 1e-9;
            for (const int count : counts)
                QVERIFY2(std::fabs(count - draws * p) <= spread,
                    qPrintable(QString("n %1: %2 of %3").arg(n).arg(count).arg(draws)));
        }
    }

    void seedAsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("sixteen digits") << "00000000DEADBEEF" << true << quint64(0xDEADBEEF);
        QTest::newRow("lower case, short") << "beef" << true << quint64(0xBEEF);
        QTest::newRow("largest") << "FFFFFFFFFFFFFFFF" << true
                                 << std::numeric_limits<quint64>::max();
        QTest::newRow("zero") << "0" << true << quint64(0);
        QTest::newRow("mixed case") << "0123456789abcDEF" << true << quint64(0x0123456789ABCDEF);
        QTest::newRow("empty") << "" << false << quint64(0);
        QTest::newRow("seventeen digits") << "10000000000000000" << false << quint64(0);
        QTest::newRow("prefix") << "0x12" << false << quint64(0);
        QTest::newRow("sign") << "-1" << false << quint64(0);
        QTest::newRow("space") << "12 " << false << quint64(0);
        QTest::newRow("not hexadecimal") << "12G4" << false << quint64(0);
    }

    // A seed typed by the class is read back as the number shown, and shown again as typed in
    // the program's form; anything but hexadecimal digits is no seed.
    void seedAsText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(quint64, seed);
        const std::optional<std::uint64_t> read = parseSeed(typed.toStdString());
        QCOMPARE(read.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(*read, seed);
        const std::string shown = seedText(seed);
        QCOMPARE(shown.size(), std::size_t { 16 });
        QCOMPARE(QString::fromStdString(shown), typed.toUpper().rightJustified(16, '0'));
        QCOMPARE(parseSeed(shown), read);
    }

    // The first eyes of two seeds, worked out from the generator's outputs with arbitrary
    // precision integers and the mapping the generator documents, so that a class on another
    // machine or compiler gets these very eyes.
    void aSeedGivesTheSameEyesEverywhere()
    {
        const std::vector<optics::Refraction> classic { { -0.75, -2.75, 180 }, { -3.25, -1.5, 180 },
            { -3.5, -3.5, 180 }, { -3.75, -0.75, 90 } };
        const std::vector<optics::Refraction> oblique { { -0.75, -2.75, 6 }, { -3.25, -1.5, 112 },
            { -3.5, -3.5, 94 }, { -3.75, -0.75, 99 } };
        const std::vector<optics::Refraction> narrow { { -2.0, -0.5, 147 }, { -0.75, -0.5, 107 },
            { 0.75, -1.75, 48 }, { -2.0, -1.0, 37 } };
        QVERIFY(eyes(0x5EED0018, {}, 4) == classic);
        QVERIFY(eyes(0x5EED0018, { AxisChoice::Any }, 4) == oblique);
        QVERIFY(eyes(0x0123456789ABCDEF, { AxisChoice::Any, { -2.0, 1.5 }, { -3.0, -0.5 } }, 4)
            == narrow);
    }

    // The same seed and options, the same patients however often the round is started; each of
    // a thousand neighbouring seeds, and seeds a bit apart, starts a round of its own.
    void seedsAndPatients()
    {
        for (const AxisChoice axes : { AxisChoice::NinetyOrOneEighty, AxisChoice::Any }) {
            const PracticeOptions options { axes };
            QVERIFY(eyes(42, options, 500) == eyes(42, options, 500));
            std::set<QString> rounds;
            for (std::uint64_t seed = 0; seed < 1000; ++seed) {
                QString round;
                for (const optics::Refraction& eye : eyes(seed, options, 5))
                    round += text(eye) + " ";
                QVERIFY2(rounds.insert(round).second,
                    qPrintable(QString("seed %1 repeats %2").arg(seed).arg(round)));
            }
            for (int bit = 0; bit < 64; ++bit) {
                const std::uint64_t seed = 0x5EED0018;
                QVERIFY2(
                    eyes(seed, options, 5) != eyes(seed ^ (std::uint64_t { 1 } << bit), options, 5),
                    qPrintable(QString("bit %1").arg(bit)));
            }
        }
    }

    void eyesFillTheChosenRanges_data()
    {
        QTest::addColumn<PracticeOptions>("options");
        QTest::newRow("defaults") << PracticeOptions {};
        QTest::newRow("any axis") << PracticeOptions { AxisChoice::Any };
        QTest::newRow("low myopes, any axis")
            << PracticeOptions { AxisChoice::Any, { -3.0, -0.25 }, { -1.5, -0.5 } };
        QTest::newRow("one sphere, one cylinder")
            << PracticeOptions { AxisChoice::NinetyOrOneEighty, { 1.25, 1.25 }, { 0.0, 0.0 } };
    }

    // Every eye lies within the options on the controls' grid, and over many eyes every sphere,
    // cylinder and axis the options allow comes up.
    void eyesFillTheChosenRanges()
    {
        QFETCH(PracticeOptions, options);
        std::set<double> spheres, cylinders;
        std::set<int> axes;
        for (const optics::Refraction& eye : eyes(7, options, 20000)) {
            QVERIFY2(eye.sphere >= options.sphere.minimum && eye.sphere <= options.sphere.maximum
                    && eye.cylinder >= options.cylinder.minimum
                    && eye.cylinder <= options.cylinder.maximum,
                qPrintable(text(eye)));
            QCOMPARE(eye.sphere * 4, std::round(eye.sphere * 4));
            QCOMPARE(eye.cylinder * 4, std::round(eye.cylinder * 4));
            QVERIFY(!std::signbit(eye.cylinder) || eye.cylinder < 0);
            spheres.insert(eye.sphere);
            cylinders.insert(eye.cylinder);
            axes.insert(eye.axis);
        }
        const auto steps = [](const DioptreRange& r) {
            return static_cast<std::size_t>(std::lround((r.maximum - r.minimum) * 4)) + 1;
        };
        QCOMPARE(spheres.size(), steps(options.sphere));
        QCOMPARE(cylinders.size(), steps(options.cylinder));
        if (options.axes == AxisChoice::NinetyOrOneEighty) {
            QVERIFY(axes == (std::set<int> { 90, 180 }));
        } else {
            QCOMPARE(axes.size(), std::size_t { 180 });
            QCOMPARE(*axes.begin(), 1);
            QCOMPARE(*axes.rbegin(), 180);
        }
    }

    void optionsOffTheGridAreRefused_data()
    {
        QTest::addColumn<PracticeOptions>("options");
        QTest::newRow("sphere off the grid")
            << PracticeOptions { AxisChoice::Any, { -1.1, 2.0 }, kCylinderLimits };
        QTest::newRow("cylinder off the grid")
            << PracticeOptions { AxisChoice::Any, kSphereLimits, { -2.0, -0.3 } };
        QTest::newRow("sphere beyond +5")
            << PracticeOptions { AxisChoice::Any, { 0.0, 5.25 }, kCylinderLimits };
        QTest::newRow("sphere beyond -5")
            << PracticeOptions { AxisChoice::Any, { -5.25, 0.0 }, kCylinderLimits };
        QTest::newRow("plus cylinder")
            << PracticeOptions { AxisChoice::Any, kSphereLimits, { -1.0, 0.25 } };
        QTest::newRow("cylinder beyond -5")
            << PracticeOptions { AxisChoice::Any, kSphereLimits, { -5.25, 0.0 } };
        QTest::newRow("reversed") << PracticeOptions { AxisChoice::Any, { 2.0, -2.0 },
            kCylinderLimits };
        QTest::newRow("not a number")
            << PracticeOptions { AxisChoice::Any, { std::nan(""), 1.0 }, kCylinderLimits };
    }

    void optionsOffTheGridAreRefused()
    {
        QFETCH(PracticeOptions, options);
        QVERIFY(!validOptions(options));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PatientGenerator(1, options));
        QVERIFY(validOptions(PracticeOptions { options.axes, kSphereLimits, kCylinderLimits }));
    }

    // A round started without a seed gets one of its own each time.
    void freshSeedsDiffer()
    {
        std::set<std::uint64_t> seeds;
        for (int i = 0; i < 100; ++i)
            seeds.insert(freshSeed());
        QCOMPARE(seeds.size(), std::size_t { 100 });
    }
};

QTEST_APPLESS_MAIN(TstPracticePatients)
#include "tst_practice_patients.moc"
