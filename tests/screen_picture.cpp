/*
 * Grabs a window's pixels and compares them with a stored reference PNG, within a per-channel
 * tolerance. When they differ, it saves the shot and an amplified difference image to an output
 * directory. An environment variable switches the comparison to writing the reference instead.
 * shotOf waits until two consecutive grabs match, so that animation or repainting has settled.
 */
#include "screen_picture.h"

#include <QColor>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace screenPicture {

namespace {

    constexpr int kTolerance
        = 8; // per colour channel, for antialiasing that differs in the last bit

    QString referencePath(const QString& name)
    {
        return qEnvironmentVariable("ORVALIN_REFERENCE_DIR") + "/" + name + ".png";
    }

    QString outputPath(const QString& file)
    {
        return qEnvironmentVariable("ORVALIN_OUTPUT_DIR") + "/" + file;
    }

    // Differences amplified against black; the count of pixels beyond the tolerance.
    int compare(const QImage& actual, const QImage& expected, QImage& diff)
    {
        diff = QImage(actual.size(), QImage::Format_RGB32);
        int beyond = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                // Runs over the shot's size. againstReference checks beforehand that both images
                // are the same size.
                const QColor a = actual.pixelColor(x, y), e = expected.pixelColor(x, y);
                const int dr = qAbs(a.red() - e.red()), dg = qAbs(a.green() - e.green()),
                          db = qAbs(a.blue() - e.blue());
                // A pixel counts when any channel differs by more than 8. The diff image shows
                // each difference times 4, capped at 255, so a red difference of 9 shows as 36.
                if (qMax(dr, qMax(dg, db)) > kTolerance)
                    ++beyond;
                diff.setPixelColor(
                    x, y, QColor(qMin(255, dr * 4), qMin(255, dg * 4), qMin(255, db * 4)));
            }
        return beyond;
    }

} // namespace

QImage shotOf(const QWidget& window)
{
    QImage shot;
    // Up to 20 grabs, 100 ms apart. It stops at the first grab equal to the one before, else
    // returns the last, after about 2 s.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(100);
        const QImage next = window.screen()
                                ->grabWindow(window.winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        if (!shot.isNull() && next == shot)
            break;
        shot = next;
    }
    return shot;
}

Comparison againstReference(const QImage& shot, const QString& name)
{
    if (qEnvironmentVariableIsSet("ORVALIN_UPDATE_REFERENCE")) {
        // In update mode, the shot becomes the reference and no comparison is made.
        if (!shot.save(referencePath(name)))
            return { false, "could not write " + referencePath(name) };
        return { true, {} };
    }
    const QImage reference(referencePath(name));
    if (reference.isNull())
        return { false, "no reference picture at " + referencePath(name) };
    if (reference.size() != shot.size())
        return { false,
            QString("the shot is %1 x %2, the reference %3 x %4")
                .arg(shot.width())
                .arg(shot.height())
                .arg(reference.width())
                .arg(reference.height()) };
    QImage diff;
    const int beyond = compare(shot, reference.convertToFormat(QImage::Format_RGB32), diff);
    if (beyond == 0)
        return {};
    // Both images are saved under the reference's name, so that several comparisons in one run
    // keep apart.
    shot.save(outputPath(name + "_actual.png"));
    diff.save(outputPath(name + "_diff.png"));
    return { false,
        QString("%1 pixels differ by more than %2; see %3")
            .arg(beyond)
            .arg(kTolerance)
            .arg(outputPath(name + "_diff.png")) };
}

} // namespace screenPicture
