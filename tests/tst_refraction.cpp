// Slider positions, the "#0.00" number format and the read-out texts.
#include "refraction.h"

#include <QtTest>

#include <clocale>
#include <cstdio>
#include <locale>

using namespace optics;

class TestRefraction : public QObject {
    Q_OBJECT

private slots:
    void sliderReadouts_data();
    void sliderReadouts();
    void formatDioptres_data();
    void formatDioptres();
    void readoutsOfAnyValue_data();
    void readoutsOfAnyValue();
    void axisTexts();
    void englishReadouts_data();
    void englishReadouts();
    void freshState();
    void formatIgnoresTheUsersLocale();
};

void TestRefraction::sliderReadouts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("dioptres");
    QTest::addColumn<QString>("sphere");
    QTest::addColumn<QString>("cylinder");

    QTest::newRow("left end") << 0 << -5.0 << "Ｓ-5.00Ｄ"
                              << "Ｃ-5.00Ｄ";
    QTest::newRow("one small step") << 19 << -0.25 << "Ｓ-0.25Ｄ"
                                    << "Ｃ-0.25Ｄ";
    QTest::newRow("large step") << 16 << -1.0 << "Ｓ-1.00Ｄ"
                                << "Ｃ-1.00Ｄ";
    QTest::newRow("eight left arrow clicks from the start") << 12 << -2.0 << "Ｓ-2.00Ｄ"
                                                            << "Ｃ-2.00Ｄ";
    QTest::newRow("centre") << 20 << 0.0 << "Ｓ 0.00Ｄ"
                            << "Ｃ 0.00Ｄ";
    QTest::newRow("right of centre") << 21 << 0.25 << "Ｓ+0.25Ｄ"
                                     << "Ｃ+0.25Ｄ";
    QTest::newRow("right end of sphere") << 40 << 5.0 << "Ｓ+5.00Ｄ"
                                         << "Ｃ+5.00Ｄ";
}

void TestRefraction::sliderReadouts()
{
    QFETCH(int, position);
    QFETCH(double, dioptres);
    QFETCH(QString, sphere);
    QFETCH(QString, cylinder);

    const double d = sliderDioptres(position);
    QCOMPARE(d, dioptres);
    QCOMPARE(QString::fromStdString(sphereText(d)), sphere);
    QCOMPARE(QString::fromStdString(cylinderText(d)), cylinder);
}

void TestRefraction::formatDioptres_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("quarter") << 0.25 << "0.25";
    QTest::newRow("negative") << -1.5 << "-1.50";
    QTest::newRow("two integer digits") << 10.0 << "10.00";
    QTest::newRow("negative two digits") << -10.0 << "-10.00";
    QTest::newRow("largest residual") << 15.0 << "15.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("no thousands grouping") << 12345.75 << "12345.75";
    QTest::newRow("below one") << -0.75 << "-0.75";
}

void TestRefraction::formatDioptres()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(optics::formatDioptres(value)), text);
}

void TestRefraction::readoutsOfAnyValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("sphere");
    QTest::addColumn<QString>("cylinder");

    // Residual values reach beyond the sliders' range and the cylinder can be positive.
    QTest::newRow("positive cylinder") << 1.5 << "Ｓ+1.50Ｄ"
                                       << "Ｃ+1.50Ｄ";
    QTest::newRow("negative zero") << -0.0 << "Ｓ 0.00Ｄ"
                                   << "Ｃ 0.00Ｄ";
    QTest::newRow("ten") << -10.0 << "Ｓ-10.00Ｄ"
                         << "Ｃ-10.00Ｄ";
}

void TestRefraction::readoutsOfAnyValue()
{
    QFETCH(double, value);
    QFETCH(QString, sphere);
    QFETCH(QString, cylinder);
    QCOMPARE(QString::fromStdString(sphereText(value)), sphere);
    QCOMPARE(QString::fromStdString(cylinderText(value)), cylinder);
}

void TestRefraction::axisTexts()
{
    QCOMPARE(QString::fromStdString(axisText(90)), QString::fromUtf8("Ａ90\u309C"));
    QCOMPARE(QString::fromStdString(axisText(180)), QString::fromUtf8("Ａ180\u309C"));
}

void TestRefraction::englishReadouts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("sphere");
    QTest::addColumn<QString>("cylinder");
    QTest::newRow("left end") << -5.0 << "S-5.00D"
                              << "C-5.00D";
    QTest::newRow("one small step left") << -0.25 << "S-0.25D"
                                         << "C-0.25D";
    QTest::newRow("zero: a space, no sign") << 0.0 << "S 0.00D"
                                            << "C 0.00D";
    QTest::newRow("negative zero") << -0.0 << "S 0.00D"
                                   << "C 0.00D";
    QTest::newRow("right of centre") << 0.25 << "S+0.25D"
                                     << "C+0.25D";
    QTest::newRow("ten dioptres") << 10.0 << "S+10.00D"
                                  << "C+10.00D";
}

void TestRefraction::englishReadouts()
{
    QFETCH(double, value);
    QFETCH(QString, sphere);
    QFETCH(QString, cylinder);
    QCOMPARE(QString::fromStdString(sphereText(value, Language::English)), sphere);
    QCOMPARE(QString::fromStdString(cylinderText(value, Language::English)), cylinder);
    // Japanese stays the read-outs' own language when none is named.
    QCOMPARE(sphereText(value), sphereText(value, Language::Japanese));
    QVERIFY(sphereText(value) != sphereText(value, Language::English));
    QCOMPARE(QString::fromStdString(axisText(90, Language::English)), QString("A90°"));
    QCOMPARE(QString::fromStdString(axisText(180, Language::English)), QString("A180°"));
}

void TestRefraction::freshState()
{
    const SimState state;
    QCOMPARE(state.eyeSphere, 0.0);
    QCOMPARE(state.eyeCylinder, 0.0);
    QCOMPARE(state.lensSphere, 0.0);
    QCOMPARE(state.lensCylinder, 0.0);
    QVERIFY(state.drawn == (Refraction { 0.0, 0.0, 180 }));
}

void TestRefraction::formatIgnoresTheUsersLocale()
{
    // A German locale writes "-2,00" with printf and iostreams; the read-outs must not.
    const char* name = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!name)
        QSKIP("no de_DE.UTF-8 locale on this machine (the test script builds one)");
    std::locale::global(std::locale("de_DE.UTF-8"));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", -2.0);
    const std::string sphere = sphereText(-2.0);
    const std::string plain = optics::formatDioptres(1234.5);
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");

    QCOMPARE(QByteArray(probe), QByteArray("-2,00")); // the locale really is a comma one
    QCOMPARE(QString::fromStdString(sphere), QString::fromUtf8("Ｓ-2.00Ｄ"));
    QCOMPARE(QString::fromStdString(plain), QString("1234.50"));
}

QTEST_APPLESS_MAIN(TestRefraction)
#include "tst_refraction.moc"
