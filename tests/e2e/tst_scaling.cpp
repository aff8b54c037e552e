// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on a private X server at display scales of 125 %, 150 %, 200 % and 300 %, each
// set three ways: the logical DPI through QT_FONT_DPI, the X resource Xft.dpi (through xrdb, on a
// server started with -noreset so that the resource outlives xrdb's connection) and
// QT_SCALE_FACTOR. Against the same program at 100 %: the window's place and outer size and
// every control's rectangle are f times as large (within one screen pixel per edge), no scroll
// bar shows, and after solving and plotting the green light and the coordinate system with both
// lines are the 100 % pictures enlarged by the picture control's method. Every widget is made a
// native X window (QT_USE_NATIVE_WINDOWS) so that xwininfo can read each control's rectangle.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/timage.h"
#include "plot/geometry.h"
#include "plot/plot.h"
#include "tests/e2e/client_answers.h"
#include "tests/e2e/private_x_server.h"

namespace {
const QString title = QStringLiteral("Berechnung eines allgemeinen 2,2 Systems v1.1");

// Controls in client coordinates at 100 %, as the window description places them.
const QRect Button1(216, 216, 105, 25), Button2(440, 376, 129, 25), Button3(608, 376, 129, 25);
const QRect Image1(328, 280, 81, 121), Image3(440, 72, 297, 289);

// A window of the tree xwininfo prints: its place relative to its parent and on the screen.
struct XWindow
{
    int depth;
    QRect relative;
    QPoint absolute;
};

QRect times(const QRect &rect, double f)
{
    const int left = int(std::lround(rect.left() * f)), top = int(std::lround(rect.top() * f));
    const int right = int(std::lround((rect.x() + rect.width()) * f));
    const int bottom = int(std::lround((rect.y() + rect.height()) * f));
    return QRect(left, top, right - left, bottom - top);
}

bool within(const QRect &actual, const QRect &expected, int tolerance)
{
    return std::abs(actual.left() - expected.left()) <= tolerance
        && std::abs(actual.top() - expected.top()) <= tolerance
        && std::abs(actual.x() + actual.width() - expected.x() - expected.width()) <= tolerance
        && std::abs(actual.y() + actual.height() - expected.y() - expected.height()) <= tolerance;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QImage picture(const char *name)
{
    return QImage(QStringLiteral(DETERMINANTEN_PICTURES "/") + QLatin1String(name))
        .convertToFormat(QImage::Format_RGB32);
}

// The first difference of the screen area at origin from the expected image, or nothing.
std::optional<QPoint> firstDifference(const QImage &shot, QPoint origin, const QImage &expected)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!shot.rect().contains(at)
                || (shot.pixel(at) & RGB_MASK) != (expected.pixel(x, y) & RGB_MASK))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}
}

class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFactorEveryWay_data();
    void everyFactorEveryWay();
    void messageBoxScales();

private:
    QByteArray run(const QString &tool, const QStringList &arguments, const QByteArray &input = {});
    bool startProgram(const QProcessEnvironment &extra);
    QList<XWindow> windowTree(unsigned long id);
    QList<XWindow> windowTree() { return windowTree(window); }
    QList<QRect> messageBoxAt(double factor);
    QImage screenshot();
    void click(QPoint at);

    QString display;
    QProcessEnvironment environment;
    QProcess server;
    QProcess program;
    QTemporaryDir runtimeDir;
    unsigned long window = 0;
    // The program at 100 %: the window's outer rectangle and the rectangles of its controls
    // (relative to the client area), in the order xwininfo lists them.
    QRect baseWindow;
    QList<QRect> baseControls;
    int baseDepth = 0;
    QImage expectedImage3; // the coordinate system with both initial lines, at 100 %
};

QByteArray TestScaling::run(
    const QString &tool, const QStringList &arguments, const QByteArray &input)
{
    return runTool(environment, tool, arguments, 15000, input);
}

// Starts the program with the extra variables and waits for its window; window receives its id.
bool TestScaling::startProgram(const QProcessEnvironment &extra)
{
    if (!::startProgram(program, QStringLiteral(DETERMINANTEN_PROGRAM), environment, extra))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        const QList<unsigned long> windows = findWindows(environment, title);
        if (!windows.isEmpty()) {
            window = windows.front();
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

// The program's window and all its native children, depth first as xwininfo prints them.
QList<XWindow> TestScaling::windowTree(unsigned long window)
{
    const QString tree = QString::fromLatin1(run(QStringLiteral("xwininfo"),
        { QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(window) }));
    const QString info = QString::fromLatin1(
        run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) }));
    const QRect outer = xwininfoGeometry(info);
    QList<XWindow> windows { XWindow { 0, outer, outer.topLeft() } };
    static const QRegularExpression line(QStringLiteral(
        R"(^(\s*)0x[0-9a-f]+ .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)\s*$)"));
    for (const QString &text : tree.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        windows << XWindow { int(match.captured(1).size()),
            QRect(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(2).toInt(),
                match.captured(3).toInt()),
            QPoint(match.captured(6).toInt(), match.captured(7).toInt()) };
    }
    return windows;
}

QImage TestScaling::screenshot()
{
    const QByteArray image = run(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("ppm:-") });
    return QImage::fromData(image, "PPM").convertToFormat(QImage::Format_RGB32);
}

void TestScaling::click(QPoint at)
{
    run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
            QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QStringLiteral("0"), QStringLiteral("0") });
}

void TestScaling::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    // Room for the window at 300 %: 3 × (173 + 778) by 3 × (112 + 492) device pixels.
    QVERIFY2(startPrivateXServer(server, 120, display, QStringLiteral("2880x1840")),
        "no private X server could be started");
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const char *name : { "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
             "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    environment.insert(QStringLiteral("QT_USE_NATIVE_WINDOWS"), QStringLiteral("1"));
    if (environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));

    // The program at 100 %.
    QVERIFY(startProgram(QProcessEnvironment()));
    QTest::qWait(300);
    const QList<XWindow> tree = windowTree();
    stop(program);
    QVERIFY(tree.size() > 4);
    baseWindow = tree.front().relative;
    QCOMPARE(baseWindow, QRect(173, 112, 778, 492));
    // The controls are the children of the client area, the deepest level of the tree.
    for (const XWindow &w : tree)
        baseDepth = std::max(baseDepth, w.depth);
    for (const XWindow &w : tree) {
        if (w.depth == baseDepth)
            baseControls << w.relative;
    }
    // Every control shown at start: 30 less the two lights and the four result fields.
    QCOMPARE(baseControls.size(), 24);

    // The coordinate system with the lines of the two initial equations.
    std::unique_ptr<TBitmap> system
        = bitmapFromImage(QImage(QStringLiteral(DETERMINANTEN_PICTURES "/image3.bmp")));
    QVERIFY(system);
    Plotter plotter;
    for (const auto &[equation, a, b, c] : { std::tuple { Equation::First, "5", "1", "7" },
             std::tuple { Equation::Second, "2", "1", "4" } }) {
        const std::optional<PlotLine> line = plotter.map(equation, a, b, c);
        QVERIFY(line);
        Plotter::draw(*system->Canvas(), *line);
    }
    expectedImage3 = QImage(system->Width(), system->Height(), QImage::Format_RGB32);
    for (int y = 0; y < system->Height(); ++y)
        for (int x = 0; x < system->Width(); ++x)
            expectedImage3.setPixel(
                x, y, 0xff000000u | system->colorTable().at(system->pixel(x, y)));
}

void TestScaling::cleanupTestCase()
{
    stop(program);
    stop(server);
}

void TestScaling::everyFactorEveryWay_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<double>("factor");
    for (const double factor : { 1.25, 1.5, 2.0, 3.0 }) {
        QTest::addRow("QT_FONT_DPI, %g", factor) << QStringLiteral("QT_FONT_DPI") << factor;
        QTest::addRow("Xft.dpi, %g", factor) << QStringLiteral("Xft.dpi") << factor;
        QTest::addRow("QT_SCALE_FACTOR, %g", factor) << QStringLiteral("QT_SCALE_FACTOR") << factor;
    }
}

void TestScaling::everyFactorEveryWay()
{
    QFETCH(QString, way);
    QFETCH(double, factor);
    const QString dpi = QString::number(std::lround(96 * factor));
    QProcessEnvironment extra;
    if (way == QLatin1String("QT_FONT_DPI"))
        extra.insert(way, dpi);
    if (way == QLatin1String("QT_SCALE_FACTOR"))
        extra.insert(way, QString::number(factor));
    if (way == QLatin1String("Xft.dpi"))
        run(QStringLiteral("xrdb"), { QStringLiteral("-merge") },
            "Xft.dpi: " + dpi.toLatin1() + "\n");
    const bool started = startProgram(extra);
    if (way == QLatin1String("Xft.dpi"))
        run(QStringLiteral("xrdb"), { QStringLiteral("-remove") });
    QVERIFY2(started, "the window did not show");
    QTest::qWait(300);

    // The window's place and outer size, and every control's rectangle.
    const QList<XWindow> tree = windowTree();
    const QRect outer = tree.front().relative;
    QVERIFY2(within(outer, times(baseWindow, factor), 1),
        qPrintable(describe(outer) + QStringLiteral(" instead of ")
            + describe(times(baseWindow, factor))));
    QList<QRect> controls;
    QPoint client;
    for (const XWindow &w : tree) {
        if (w.depth == baseDepth) {
            controls << w.relative;
            client = w.absolute - w.relative.topLeft();
        }
    }
    QCOMPARE(controls.size(), baseControls.size());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect expected = times(baseControls[i], factor);
        QVERIFY2(within(controls[i], expected, 1),
            qPrintable(QStringLiteral("control %1 at %2 instead of %3")
                           .arg(i)
                           .arg(describe(controls[i]), describe(expected))));
    }
    // No scroll bar: besides the controls the tree holds only the window, the scroll area, its
    // viewport and the client area, which lies at the window's top-left corner.
    QCOMPARE(client, outer.topLeft());
    QCOMPARE(tree.size(), baseControls.size() + 4);

    // Solve and plot; then the green light and both lines, the pictures enlarged by f.
    for (const QRect &button : { Button1, Button2, Button3 })
        click(client + times(button, factor).center());
    const QImage light = scaledPicture(picture("image1.bmp"), factor);
    const QRect image3Control = times(Image3, factor);
    const QImage system
        = scaledPicture(expectedImage3, factor)
              .copy(0, 0,
                  std::min(image3Control.width(), scaledLength(geometry::pictureWidth, factor)),
                  std::min(image3Control.height(), scaledLength(geometry::pictureHeight, factor)));
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    std::optional<QPoint> lightWrong, systemWrong;
    do {
        shot = screenshot();
        lightWrong = firstDifference(shot, client + times(Image1, factor).topLeft(), light);
        systemWrong = firstDifference(shot, client + image3Control.topLeft(), system);
        if (!lightWrong && !systemWrong)
            break;
        QTest::qWait(100);
    } while (clock.elapsed() < 5000);
    stop(program);
    if (lightWrong || systemWrong) {
        const QString file = QDir::current().absoluteFilePath(
            QStringLiteral("tst_scaling-%1-%2-actual.png").arg(way).arg(factor));
        shot.save(file);
        qWarning("screenshot in %s", qPrintable(file));
    }
    QVERIFY2(!lightWrong,
        qPrintable(QStringLiteral("green light differs at %1, %2")
                       .arg(lightWrong->x())
                       .arg(lightWrong->y())));
    QVERIFY2(!systemWrong,
        qPrintable(QStringLiteral("coordinate system differs at %1, %2")
                       .arg(systemWrong->x())
                       .arg(systemWrong->y())));
}

// The rectangles of the icon, text and button of the message box for a field that is not a
// number, at the display scale set through QT_SCALE_FACTOR.
QList<QRect> TestScaling::messageBoxAt(double factor)
{
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
    if (!startProgram(extra))
        return {};
    QTest::qWait(300);
    const QPoint client = windowTree().front().absolute;
    const QPoint edita = client + times(QRect(160, 120, 49, 21), factor).center();
    run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(edita.x()), QString::number(edita.y()),
            QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("key"),
            QStringLiteral("ctrl+a"), QStringLiteral("type"), QStringLiteral("x") });
    click(client + times(Button1, factor).center());
    QList<QRect> children;
    QElapsedTimer clock;
    clock.start();
    while (children.isEmpty() && clock.elapsed() < 5000) {
        const QByteArray out = run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^determinanten$") });
        bool ok = false;
        const unsigned long box = out.split('\n').front().trimmed().toULong(&ok);
        if (ok) {
            QTest::qWait(200);
            const QList<XWindow> tree = windowTree(box);
            for (const XWindow &w : tree.mid(1))
                children << w.relative;
        } else {
            QTest::qWait(50);
        }
    }
    stop(program);
    return children;
}

// The message box at 200 %: its icon, its text and its button all twice their size at 100 %.
void TestScaling::messageBoxScales()
{
    const QList<QRect> base = messageBoxAt(1.0);
    const QList<QRect> doubled = messageBoxAt(2.0);
    QVERIFY2(!base.isEmpty(), "no message box at 100 %");
    QCOMPARE(doubled.size(), base.size());
    int icons = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        QVERIFY2(within(doubled[i], times(base[i], 2.0), 2),
            qPrintable(describe(doubled[i]) + QStringLiteral(" instead of ")
                + describe(times(base[i], 2.0))));
        // The icon: the one square child, 32 pixels at 100 %.
        if (base[i].width() == base[i].height()) {
            ++icons;
            QCOMPARE(doubled[i].size(), 2 * base[i].size());
        }
    }
    QCOMPARE(icons, 1);
}

QTEST_GUILESS_MAIN(TestScaling)
#include "tst_scaling.moc"
