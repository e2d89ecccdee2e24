// Lecture files written: the text as a teacher reads it, every state the controls can reach
// read back as it was, the fields of a newer minor version kept, names kept as written, and the
// sample lecture.
#include "lecture.h"

#include <QtTest>

#include <array>

using lecture::Case;
using lecture::Error;
using lecture::Lecture;

namespace {

std::string_view view(const QByteArray& bytes)
{
    return { bytes.constData(), size_t(bytes.size()) };
}

QByteArray written(const Lecture& l)
{
    const std::optional<std::string> text = lecture::writeLecture(l);
    return text ? QByteArray::fromStdString(*text) : QByteArray();
}

// The lecture the bytes hold; fails the test with the error's message when they hold none.
Lecture readBack(const QByteArray& bytes)
{
    const auto read = lecture::readLecture(view(bytes));
    if (const Error* error = std::get_if<Error>(&read)) {
        QTest::qFail(lecture::englishMessage(*error).c_str(), __FILE__, __LINE__);
        return {};
    }
    return std::get<Lecture>(read);
}

// Dioptres as the read-outs write them ("#0.00"), with a trailing zero of the hundredths
// dropped: what the file must hold for each value of the sliders.
QByteArray expectedDioptres(double d)
{
    QByteArray text = QByteArray::number(d, 'f', 2);
    if (text.endsWith('0'))
        text.chop(1);
    return text == "-0.0" ? "0.0" : text;
}

// The quarter-dioptre values of a slider from `minimum` to `maximum`.
std::vector<double> sliderValues(int minimumQuarters, int maximumQuarters)
{
    std::vector<double> values;
    for (int q = minimumQuarters; q <= maximumQuarters; ++q)
        values.push_back(q / 4.0);
    return values;
}

const std::vector<double> kSpheres = sliderValues(-20, 20);
const std::vector<double> kCylinders = sliderValues(-20, 0);

// The numbers of every eye and lens in the file, as written, in the order of the cases.
QByteArrayList writtenNumbers(const QByteArray& text)
{
    const auto parsed = lecture::json::parse(view(text), lecture::kMaxNesting);
    const auto& top = std::get<lecture::json::Value>(parsed);
    QByteArrayList numbers;
    for (const auto& c : top.find("cases")->items)
        for (const char* part : { "eye", "lens" })
            if (const auto* r = c.find(part))
                for (const char* field : { "sphere", "cylinder", "axis" })
                    numbers << QByteArray::fromStdString(r->find(field)->text);
    return numbers;
}

QByteArrayList expectedNumbers(const Lecture& l)
{
    QByteArrayList numbers;
    for (const Case& c : l.cases)
        for (const auto& r : { std::optional(c.eye), c.lens })
            if (r)
                numbers << expectedDioptres(r->sphere) << expectedDioptres(r->cylinder)
                        << QByteArray::number(r->axis);
    return numbers;
}

// Written, then read: the same lecture; written again: the same text; and every number of the
// text is the controls' value.
void checkRoundTrip(const Lecture& l)
{
    const QByteArray text = written(l);
    QVERIFY(!text.isEmpty());
    const Lecture back = readBack(text);
    QVERIFY(back == l);
    QCOMPARE(written(back), text);
    QCOMPARE(writtenNumbers(text), expectedNumbers(l));
}

} // namespace

class TestLectureWrite : public QObject {
    Q_OBJECT

private slots:
    void theText();
    void everyStateOfTheControls();
    void everyAxisOfTheAnyAxisMode();
    void fieldsOfANewerMinorVersionAreKept();
    void namesAsWritten_data();
    void namesAsWritten();
    void nothingLargerThanCanBeOpened();
    void theSampleLecture();
};

void TestLectureWrite::theText()
{
    Lecture l;
    l.title = "屈折 & 矯正";
    l.cases.push_back({ .name = "Myopia & its correction",
        .note = "近視の\n矯正",
        .eye = { -2.25, -0.5, 180 },
        .lens = optics::Refraction { -2.0, 0.0, 90 } });
    l.cases.push_back({ .name = "Oblique \"30°\"", .eye = { 5.0, -5.0, 30 }, .anyAxis = true });

    QCOMPARE(written(l), QByteArray(R"({
  "format": "orvalin-lecture",
  "version": 1,
  "title": "屈折 & 矯正",
  "cases": [
    {
      "name": "Myopia & its correction",
      "note": "近視の\n矯正",
      "eye": {"sphere": -2.25, "cylinder": -0.5, "axis": 180},
      "lens": {"sphere": -2.0, "cylinder": 0.0, "axis": 90}
    },
    {
      "name": "Oblique \"30°\"",
      "note": "",
      "eye": {"sphere": 5.0, "cylinder": -5.0, "axis": 30},
      "anyAxis": true
    }
  ]
}
)"));
}

// Every sphere and cylinder of the eye's sliders at both axes, each without a lens and with one;
// the lenses walk their own sliders' grid alongside, so that every lens value is written too.
void TestLectureWrite::everyStateOfTheControls()
{
    std::size_t lensStep = 0;
    for (double sphere : kSpheres) {
        Lecture l;
        l.title = "Sphere " + std::to_string(sphere);
        for (double cylinder : kCylinders)
            for (int axis : { 90, 180 }) {
                const optics::Refraction eye { sphere, cylinder, axis };
                const optics::Refraction lens { kSpheres[lensStep % kSpheres.size()],
                    kCylinders[lensStep / kSpheres.size() % kCylinders.size()],
                    lensStep % 2 ? 90 : 180 };
                ++lensStep;
                l.cases.push_back({ .name = "no lens", .eye = eye });
                l.cases.push_back({ .name = "a lens", .eye = eye, .lens = lens });
            }
        checkRoundTrip(l);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(lensStep >= kSpheres.size() * kCylinders.size());
}

// In the any-axis mode, every axis 1 ... 180 for eye and lens on a smaller grid of powers.
void TestLectureWrite::everyAxisOfTheAnyAxisMode()
{
    const std::array spheres { -5.0, -1.75, 0.0, 0.25, 5.0 };
    const std::array cylinders { -5.0, -2.5, -0.25, 0.0 };
    for (double sphere : spheres) {
        Lecture l;
        l.title = "any axis";
        for (double cylinder : cylinders)
            for (int axis = 1; axis <= 180; ++axis) {
                const optics::Refraction eye { sphere, cylinder, axis };
                const optics::Refraction lens { -sphere, cylinders[axis % cylinders.size()],
                    181 - axis };
                l.cases.push_back({ .name = "eye", .eye = eye, .anyAxis = true });
                l.cases.push_back(
                    { .name = "eye and lens", .eye = eye, .lens = lens, .anyAxis = true });
            }
        checkRoundTrip(l);
        if (QTest::currentTestFailed())
            return;
    }
}

// A file of minor version 3 keeps what this program does not know, in its object, through a
// save and through a case added before it.
void TestLectureWrite::fieldsOfANewerMinorVersionAreKept()
{
    const QByteArray file = R"({"format": "orvalin-lecture", "version": 1, "minorVersion": 3,
 "author": {"name": "K. Tanaka", "year": 2031}, "title": "T",
 "cases": [{"name": "A", "difficulty": 2,
   "eye": {"sphere": -1.00, "cylinder": 0, "axis": 180, "prism": [1.50e0, 90]},
   "lens": {"axis": 90, "vertexDistance": 12, "sphere": -1.0, "cylinder": 0.0},
   "slides": ["a.png", "b.png"]}],
 "tags": []})";
    const QByteArray expected = R"({
  "format": "orvalin-lecture",
  "version": 1,
  "minorVersion": 3,
  "title": "T",
  "cases": [
    {
      "name": "A",
      "note": "",
      "eye": {
        "sphere": -1.0,
        "cylinder": 0.0,
        "axis": 180,
        "prism": [1.50e0, 90]
      },
      "lens": {"sphere": -1.0, "cylinder": 0.0, "axis": 90, "vertexDistance": 12},
      "difficulty": 2,
      "slides": [
        "a.png",
        "b.png"
      ]
    }
  ],
  "author": {
    "name": "K. Tanaka",
    "year": 2031
  },
  "tags": []
}
)";
    Lecture l = readBack(file);
    QCOMPARE(written(l), expected);
    QVERIFY(readBack(expected) == l);

    l.cases.push_back({ .name = "B", .eye = { 1.0, -0.25, 90 } });
    const QByteArray withB = written(l);
    QCOMPARE(withB,
        QByteArray(expected).replace("    }\n  ],",
            "    },\n"
            "    {\n"
            "      \"name\": \"B\",\n"
            "      \"note\": \"\",\n"
            "      \"eye\": {\"sphere\": 1.0, \"cylinder\": -0.25, \"axis\": 90}\n"
            "    }\n"
            "  ],"));
    QVERIFY(readBack(withB) == l);
}

void TestLectureWrite::namesAsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("inFile");

    QTest::newRow("ampersand") << "Myopia & its correction"
                               << QByteArray(R"("Myopia & its correction")");
    QTest::newRow("two ampersands") << "&&" << QByteArray(R"("&&")");
    QTest::newRow("mnemonic-like") << "&Open" << QByteArray(R"("&Open")");
    QTest::newRow("markup") << "<b>bold</b> &amp;" << QByteArray(R"("<b>bold</b> &amp;")");
    QTest::newRow("quotes and backslash")
        << R"("C:\lectures")" << QByteArray(R"("\"C:\\lectures\"")");
    QTest::newRow("Japanese") << "近視＆乱視　Ａ180゜" << QByteArray("\"近視＆乱視　Ａ180゜\"");
    QTest::newRow("beyond the BMP") << "😀 𠮷" << QByteArray("\"😀 𠮷\"");
    QTest::newRow("slash") << "1/2" << QByteArray(R"("1/2")");
}

void TestLectureWrite::namesAsWritten()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, inFile);

    Lecture l;
    l.title = name.toStdString();
    l.cases.push_back({ .name = name.toStdString(), .eye = { -1.0, 0.0, 180 } });
    const QByteArray text = written(l);
    QVERIFY(text.contains("\"title\": " + inFile + ",\n"));
    QVERIFY(text.contains("\"name\": " + inFile + ",\n"));
    const Lecture back = readBack(text);
    QCOMPARE(QString::fromStdString(back.cases[0].name), name);
    QCOMPARE(QString::fromStdString(back.title), name);
}

// A save that could not be opened again is refused: up to kMaxFileBytes it is written and read
// back, a byte more and it is not written.
void TestLectureWrite::nothingLargerThanCanBeOpened()
{
    Lecture l;
    l.cases.push_back({ .name = "long note", .eye = { 0.0, 0.0, 180 } });
    const qsizetype bare = written(l).size();
    l.cases[0].note.assign(lecture::kMaxFileBytes - bare, 'x');
    const QByteArray largest = written(l);
    QCOMPARE(size_t(largest.size()), lecture::kMaxFileBytes);
    QVERIFY(readBack(largest) == l);

    l.cases[0].note += 'x';
    QVERIFY(!lecture::writeLecture(l));
}

// The sample lecture opens without an error, and is as the program writes it, so that opening
// and saving it changes nothing.
void TestLectureWrite::theSampleLecture()
{
    QFile file(ORVALIN_SAMPLE_LECTURE);
    QVERIFY2(file.open(QIODevice::ReadOnly), ORVALIN_SAMPLE_LECTURE);
    const QByteArray bytes = file.readAll();
    const Lecture l = readBack(bytes);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(written(l), bytes);
}

QTEST_APPLESS_MAIN(TestLectureWrite)
#include "tst_lecture_write.moc"
