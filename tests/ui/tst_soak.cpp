// SPDX-License-Identifier: GPL-3.0-or-later

// A long run of clicks on the three buttons with random entries: valid numbers, texts that are no
// numbers and numbers that fault. Beside the window runs a model of the same clicks, a Solver
// writing to a recording view and a Plotter drawing on a copy of the coordinate system, so after
// every click the window must show exactly what the model says belongs to the current entries,
// and a message box exactly when the model's click failed, with its message.

#include <QFile>
#include <QLocale>
#include <QTest>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define DETERMINANTEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DETERMINANTEN_ASAN 1
#endif
#endif
#ifdef DETERMINANTEN_ASAN
// The sanitizer run-time's count of heap bytes in use (declared by clang's
// sanitizer/allocator_interface.h, which GCC does not ship).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "canvas/bitmap.h"
#include "platform/tapplication.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/solve_recorder.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

namespace {
// Clicks, in the normal and the sanitizer build alike; fewer in a cross build, whose tests run
// under an emulator some 30 times slower. The memory check compares click 1,000 with the end of
// the run.
#ifdef DETERMINANTEN_SOAK_CLICKS
constexpr int clicks = DETERMINANTEN_SOAK_CLICKS;
#else
constexpr int clicks = 20000;
#endif
constexpr int memoryBaselineClick = 1000;
constexpr long allowedGrowthKiB = 2048;

// What a solve leaves in the window: it keeps what earlier clicks wrote, as the window does.
class RecordingView : public SolveView
{
public:
    void showResultField(ResultField field) override { shown[index(field)] = true; }
    void setResultText(ResultField field, const std::string &text) override
    {
        texts[index(field)] = text;
    }
    void setLightVisible(Light light, bool visible) override
    {
        (light == Light::green ? green : red) = visible;
    }

    std::array<std::string, 4> texts;
    std::array<bool, 4> shown {};
    bool green = false;
    bool red = false;

private:
    static std::size_t index(ResultField field) { return static_cast<std::size_t>(field); }
};

#ifdef DETERMINANTEN_ASAN
// AddressSanitizer keeps freed memory in a quarantine of up to 256 MB before reusing it, so the
// resident memory grows by that much whatever the program does; what the program keeps is the
// heap its allocator counts as in use.
const char *const memoryName = "heap in use";
long memoryKiB()
{
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
const char *const memoryName = "resident";
// Kilobytes of resident memory (VmRSS in /proc/self/status); -1 when it cannot be read.
long memoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}
#endif

bool showsInfinityOrNaN(const QString &text)
{
    return text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

// Random entries with a fixed seed. Valid numbers come from a small set, and a share of the
// systems are singular by construction (the second equation a multiple of the first, with or
// without the same multiple of the right-hand side), so that no solution and infinitely many
// come as well as one. The bad texts are texts the reader stops in and numbers that overflow or
// fault in the arithmetic.
class Entries
{
public:
    std::string valid()
    {
        static const char *const small[] = { "0", "1", "-1", "2", "-2", "4", "0.5", "3", "7",
            "-0.25", "1e3", "1E-5", "10", "2.5", "123456789", "-6", "0.1", "1e15" };
        if (pick(4) == 0)
            return std::to_string(integer(100));
        return small[pick(std::size(small))];
    }

    std::string bad()
    {
        static const char *const malformed[] = { "", " ", "2,5", "abc", "1e", "--1", "1.2.3", "+",
            ".", "0x10", "5\xe4", "1 2", "e5", "\t", "1e+", "- 3", "3-", "1..2", "inf", "nan" };
        static const char *const faulting[]
            = { "1e400", "-1e400", "1e308", "-1e308", "1e4000", "1e16", "1e-400", "1e200", "-1e200",
                  "1e-200", "1.7976931348623157e308", "4e-320", "1e5000", "9e307" };
        if (pick(2) == 0)
            return malformed[pick(std::size(malformed))];
        return faulting[pick(std::size(faulting))];
    }

    // The entries of the next click: six valid ones, now and then one bad text among them.
    EntryTexts next()
    {
        std::string *const fields[]
            = { &valid_.a, &valid_.b, &valid_.u, &valid_.c, &valid_.d, &valid_.v };
        const unsigned kind = pick(100);
        if (kind < 25) {
            for (std::string *field : fields)
                *field = valid();
        } else if (kind < 45) {
            const int a = integer(9), b = integer(9), u = integer(9);
            const int k = std::array { 1, 2, -1, 3 }[pick(4)];
            valid_ = { std::to_string(a), std::to_string(b), std::to_string(u),
                std::to_string(k * a), std::to_string(k * b),
                std::to_string(k * u + (pick(4) == 0 ? 0 : integer(3) + 4)) };
        } else {
            for (unsigned n = pick(2) + 1; n > 0; --n)
                *fields[pick(6)] = valid();
        }
        EntryTexts texts = valid_;
        if (pick(100) < 15) {
            std::string *const shown[]
                = { &texts.a, &texts.b, &texts.u, &texts.c, &texts.d, &texts.v };
            *shown[pick(6)] = bad();
        }
        return texts;
    }

    unsigned pick(std::size_t n) { return static_cast<unsigned>(random_() % n); }
    // An integer from -limit to limit.
    int integer(int limit) { return static_cast<int>(pick(2 * limit + 1)) - limit; }

private:
    std::mt19937 random_ { 20250607u };
    EntryTexts valid_ { "5", "1", "7", "2", "1", "4" };
};
}

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void thousandsOfRandomClicks();
};

namespace {
QtMessageHandler testHandler = nullptr;

// The offscreen platform warns at every message box that it can neither pass on size hints nor
// raise a window; thousands of those would bury anything worth reading.
void withoutPlatformWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg
        && (text == QLatin1String("This plugin does not support propagateSizeHints()")
            || text == QLatin1String("This plugin does not support raise()")))
        return;
    testHandler(type, context, text);
}
}

void TestSoak::initTestCase()
{
    testHandler = qInstallMessageHandler(withoutPlatformWarnings);
}

namespace {
// What differs between the window and the model after a click; empty when nothing does. A stale
// verdict (the entry fields hold other texts than it was computed from) is greyed out and shows no
// light.
QString mismatch(const TForm1 &form, const SolveRecorder &view, bool stale)
{
    const QColor text = form.palette().color(QPalette::Active, QPalette::Text);
    const QColor textColour = stale
        ? readableGreyed(form.palette().color(QPalette::Disabled, QPalette::Text), text,
            form.palette().color(QPalette::Active, QPalette::Base))
        : text;
    const TEdit *const results[] = { form.Editx1, form.Editx2, form.Edit, form.Edit1 };
    for (std::size_t i = 0; i < 4; ++i) {
        const QString shown = results[i]->text();
        const QString expected = QString::fromStdString(view.texts[i]);
        if (showsInfinityOrNaN(shown))
            return results[i]->objectName() + QStringLiteral(" shows \"%1\"").arg(shown);
        if (shown != expected)
            return results[i]->objectName()
                + QStringLiteral(" shows \"%1\", not \"%2\"").arg(shown, expected);
        if (results[i]->isVisibleTo(&form) != view.shown[i])
            return results[i]->objectName() + QStringLiteral(" visibility");
        if (results[i]->palette().color(QPalette::Active, QPalette::Text) != textColour)
            return results[i]->objectName() + (stale ? " is not greyed out" : " is greyed out");
    }
    const bool green = view.green && !stale, red = view.red && !stale;
    if (form.Image1->isVisibleTo(&form) != green)
        return QStringLiteral("Image1 (green) is %1").arg(green ? "hidden" : "shown");
    if (form.Image2->isVisibleTo(&form) != red)
        return QStringLiteral("Image2 (red) is %1").arg(red ? "hidden" : "shown");
    return QString();
}
}

void TestSoak::thousandsOfRandomClicks()
{
    TForm1 form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Answers each box with OK as soon as its event loop runs, so a box costs no waiting.
    MessageBoxWatcher answerer(0, MessageBoxWatcher::Keep::Latest);

    Solver solver;
    Plotter plotter;
    // Keeps what earlier clicks wrote, as the window does.
    SolveRecorder view;
    VerdictSource verdictSource;
    const TBitmap &shownBitmap = *form.Image3->Bitmap();
    TBitmap bitmap(shownBitmap.Width(), shownBitmap.Height(), shownBitmap.colorTable());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.setPixel(x, y, shownBitmap.pixel(x, y));
    }
    const char separator = systemDecimalSeparator();

    Entries entries;
    EntryTexts texts;
    const std::string *const fields[]
        = { &texts.a, &texts.b, &texts.u, &texts.c, &texts.d, &texts.v };
    TEdit *const edits[]
        = { form.Edita, form.Editb, form.Editu, form.Editc, form.Editd, form.Editv };
    // How often each outcome came: solved, no solution, input error, fault.
    int green = 0, red = 0, inputErrors = 0, faults = 0, plotted = 0;
    long baselineKiB = 0;

    for (int click = 1; click <= clicks; ++click) {
        texts = entries.next();
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(
                QString::fromLatin1(fields[i]->data(), static_cast<qsizetype>(fields[i]->size())));

        // The model's click, then the window's.
        const unsigned button = entries.pick(3);
        std::optional<std::string> error;
        bool inputError = false;
        try {
            if (button == 0) {
                view.calls.clear(); // only the state is compared, and memory must not grow
                verdictSource.noVerdict();
                solver.solve(texts, separator, view);
                verdictSource.verdictFrom(texts, view.texts);
            } else {
                const bool first = button == 1;
                const std::optional<PlotLine> line = first
                    ? plotter.map(Equation::First, texts.a, texts.b, texts.u)
                    : plotter.map(Equation::Second, texts.c, texts.d, texts.v);
                if (line) {
                    Plotter::draw(*bitmap.Canvas(), *line);
                    ++plotted;
                }
            }
        } catch (const EInputError &e) {
            error = e.what();
            inputError = true;
        } catch (const std::exception &e) {
            error = e.what();
        }
        const int boxesBefore = answerer.count();
        TButton *const buttons[] = { form.Button1, form.Button2, form.Button3 };
        QTest::mouseClick(buttons[button], Qt::LeftButton);

        const auto context = [&] {
            return QStringLiteral("click %1 on %2 with \"%3\" \"%4\" \"%5\" / \"%6\" \"%7\" \"%8\"")
                .arg(click)
                .arg(buttons[button]->objectName())
                .arg(QString::fromLatin1(texts.a), QString::fromLatin1(texts.b),
                    QString::fromLatin1(texts.u), QString::fromLatin1(texts.c),
                    QString::fromLatin1(texts.d), QString::fromLatin1(texts.v));
        };
        const int boxes = answerer.count() - boxesBefore;
        if (boxes != (error ? 1 : 0))
            QFAIL(qPrintable(context() + QStringLiteral(": %1 message boxes").arg(boxes)));
        if (error && answerer.seen().back().text != faultText(QString::fromUtf8(*error)))
            QFAIL(qPrintable(context()
                + QStringLiteral(": the box says \"%1\"").arg(answerer.seen().back().text)));
        if (const QString difference
            = mismatch(form, view, verdictSource.isStale(texts, view.texts));
            !difference.isEmpty())
            QFAIL(qPrintable(context() + QStringLiteral(": ") + difference));
        const Plotter::Values &shownPlot = form.plotter().last(), &modelPlot = plotter.last();
        if (button != 0
            && (shownPlot.y0 != modelPlot.y0 || shownPlot.yL != modelPlot.yL
                || shownPlot.yR != modelPlot.yR
                || shownPlot.errorPosition != modelPlot.errorPosition))
            QFAIL(qPrintable(context() + QStringLiteral(": other plot rows")));

        inputErrors += inputError;
        faults += error && !inputError;
        green += button == 0 && !error && view.green;
        red += button == 0 && !error && view.red;
        if (click % 100 == 0)
            QCoreApplication::processEvents(); // repaint now and then, as the message loop would
        if (click == memoryBaselineClick)
            baselineKiB = memoryKiB();
    }
    const long endKiB = memoryKiB();
    qInfo("%d clicks: %d green, %d red, %d input errors, %d faults, %d lines drawn; %s "
          "%ld KiB after click %d, %ld KiB at the end",
        clicks, green, red, inputErrors, faults, plotted, memoryName, baselineKiB,
        memoryBaselineClick, endKiB);

    // The mix reached every outcome.
    QVERIFY(green > 0 && red > 0 && inputErrors > 0 && faults > 0 && plotted > 0);

    // Every line the model drew, and only those, are on the coordinate system and on screen.
    QCoreApplication::processEvents();
    const QImage shown = form.Image3->shownImage();
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (shownBitmap.pixel(x, y) != bitmap.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("bitmap pixel (%1, %2) differs").arg(x).arg(y)));
            if ((shown.pixel(x, y) & RGB_MASK) != bitmap.colorTable().at(bitmap.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("shown pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }

    // The window still works: the first system solves as at start.
    const char *const initial[] = { "5", "1", "7", "2", "1", "4" };
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(QLatin1String(initial[i]));
    const int boxesBefore = answerer.count();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(answerer.count(), boxesBefore);
    QCOMPARE(form.Editx1->text(), QStringLiteral("1"));
    QCOMPARE(form.Editx2->text(), QStringLiteral("2"));
    QCOMPARE(form.Edit->text(), QStringLiteral("---"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("eine"));
    QVERIFY(form.Image1->isVisible());
    QVERIFY(!form.Image2->isVisible());

    QVERIFY2(baselineKiB > 0 && endKiB > 0, "memory use not readable");
    QVERIFY2(endKiB - baselineKiB < allowedGrowthKiB,
        qPrintable(QStringLiteral("%1 memory grew by %2 KiB")
                       .arg(QLatin1String(memoryName))
                       .arg(endKiB - baselineKiB)));
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestSoak)

#include "tst_soak.moc"
