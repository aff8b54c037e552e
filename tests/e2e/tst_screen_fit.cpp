// SPDX-License-Identifier: GPL-3.0-or-later

// The real program where the window must fit the screen. Under a window manager (openbox) on a
// 1600 × 1200 screen at QT_SCALE_FACTOR=2, the window, which would reach past the right and bottom
// edges at its stored place, is moved just enough to lie on the screen, and so is its message box.
// On a 2400 × 1600 screen without a window manager, Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl with
// the wheel zoom the window; a line drawn before the zoom is on the screen exactly as the picture
// control enlarges it: at 300 % each pixel a 3 × 3 block, at 150 % the area-weighted mean. On a
// 1600 × 1200 screen the zoom stops at the largest step whose window fits it (200 %).
//
// Every process the test starts ends with it: each is stopped by its pid when the test ends, and
// the kernel sends it SIGTERM when the test process dies any other way (parent-death signal).

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "platform/timage.h"
#include "plot/plot.h"
#include "tests/e2e/client_answers.h"
#include "tests/e2e/private_x_server.h"

namespace {
const QString title = QStringLiteral("Berechnung eines allgemeinen 2,2 Systems v1.1");
const QString boxCaption = QStringLiteral("determinanten");
// Controls in client coordinates at 100 %.
const QRect Editb(256, 120, 49, 21), Button1(216, 216, 105, 25), Button2(440, 376, 129, 25);
const QRect Image3(440, 72, 297, 289);

// The number of pixels whose colours differ (a size that differs counts every pixel); blind to a
// colour space the screenshot's file named.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & RGB_MASK) != (b.pixel(x, y) & RGB_MASK);
    }
    return differing;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}
}

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void placedOnTheScreenUnderAWindowManager();
    void zoomKeysAndWheel();
    void zoomStopsWhereTheWindowFits();

private:
    bool startServer(const QString &size, int firstNumber);
    bool startProgram(const QProcessEnvironment &extra);
    QByteArray run(const QString &tool, const QStringList &arguments);
    void xdotool(const QStringList &commands);
    QList<unsigned long> findWindows(const QString &name);
    unsigned long waitForWindow(const QString &name);
    // The window's outer rectangle on the screen: its client area and the frame the window
    // manager announces in _NET_FRAME_EXTENTS (none without a window manager).
    QRect outerRect(unsigned long window);
    QRect clientRect(unsigned long window);
    bool waitFor(const std::function<bool()> &condition, int milliseconds = 10000);
    // A part of the screen, cropped by import, so that a poll under load encodes and reads only
    // that part.
    QImage screenshot(const QRect &part);
    void clickAt(const QPoint &point);

    QTemporaryDir runtimeDir;
    QString display;
    QProcessEnvironment environment;
    QProcess server;
    QProcess windowManager;
    QProcess program;
};

void TestScreenFit::init()
{
    QVERIFY(runtimeDir.isValid());
}

void TestScreenFit::cleanup()
{
    stop(program);
    stop(windowManager);
    stop(server);
}

bool TestScreenFit::startServer(const QString &size, int firstNumber)
{
    if (!startPrivateXServer(server, firstNumber, display, size))
        return false;
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const char *name :
        { "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
            "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "WAYLAND_DISPLAY" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    // The window manager's configuration is its default, not the user's.
    environment.insert(QStringLiteral("HOME"), runtimeDir.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeDir.filePath("config"));
    if (environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return true;
}

bool TestScreenFit::startProgram(const QProcessEnvironment &extra)
{
    return ::startProgram(program, QStringLiteral(DETERMINANTEN_PROGRAM), environment, extra);
}

QByteArray TestScreenFit::run(const QString &tool, const QStringList &arguments)
{
    return runTool(environment, tool, arguments);
}

void TestScreenFit::xdotool(const QStringList &commands)
{
    run(QStringLiteral("xdotool"), commands);
}

QList<unsigned long> TestScreenFit::findWindows(const QString &name)
{
    return ::findWindows(environment, name);
}

unsigned long TestScreenFit::waitForWindow(const QString &name)
{
    QList<unsigned long> windows;
    waitFor([&] { return !(windows = findWindows(name)).isEmpty(); });
    return windows.size() == 1 ? windows.front() : 0;
}

QRect TestScreenFit::clientRect(unsigned long window)
{
    return xwininfoGeometry(QString::fromLatin1(
        run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) })));
}

QRect TestScreenFit::outerRect(unsigned long window)
{
    const QString extents = QString::fromLatin1(run(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS") }));
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    const QRect client = clientRect(window);
    if (!match.hasMatch())
        return client;
    return client.adjusted(-match.captured(1).toInt(), -match.captured(3).toInt(),
        match.captured(2).toInt(), match.captured(4).toInt());
}

bool TestScreenFit::waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (condition())
            return true;
        QTest::qWait(50);
    } while (clock.elapsed() < milliseconds);
    return false;
}

QImage TestScreenFit::screenshot(const QRect &part)
{
    const QByteArray png = run(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
            describe(part), QStringLiteral("png:-") });
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

void TestScreenFit::clickAt(const QPoint &point)
{
    xdotool({ QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
        QStringLiteral("click"), QStringLiteral("1") });
}

// 173, 112 at scale 2 is 346, 224 on the screen; the framed window, 1556 × 984 device pixels,
// would end at 1902, 1208. It is moved to 44, 216: just enough. A message box lies on the screen.
void TestScreenFit::placedOnTheScreenUnderAWindowManager()
{
    QVERIFY2(startServer(QStringLiteral("1600x1200"), 230), "no private X server");
    windowManager.setProcessEnvironment(environment);
    windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager.setStandardOutputFile(QProcess::nullDevice());
    startOrphanProof(windowManager, QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(windowManager.waitForStarted(5000));
    // The window manager is there once it owns the screen's selection.
    QVERIFY2(waitFor([&] {
        return run(QStringLiteral("xprop"),
            { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") })
            .contains("window id");
    }),
        "openbox did not come up");

    QProcessEnvironment scale;
    scale.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    QVERIFY(startProgram(scale));
    const unsigned long window = waitForWindow(title);
    QVERIFY(window != 0);
    // Qt keeps the frame in logical pixels, so a one-pixel border counts as two device pixels:
    // the outer size and the place may be off by that much.
    const QRect screen(0, 0, 1600, 1200), expected(44, 216, 1556, 984);
    const auto placedJustEnough = [&](const QRect &outer) {
        return screen.contains(outer) && outer.right() >= screen.right() - 2
            && outer.bottom() >= screen.bottom() - 2
            && std::abs(outer.width() - expected.width()) <= 2
            && std::abs(outer.height() - expected.height()) <= 2;
    };
    QRect outer;
    const bool placed = waitFor([&] { return placedJustEnough(outer = outerRect(window)); });
    QVERIFY2(placed, qPrintable(describe(outer)));
    // It stays there.
    QTest::qWait(500);
    QCOMPARE(describe(outerRect(window)), describe(outer));

    // "2,5" in Editb: the message box, centred over the window, lies on the screen.
    const QPoint client = clientRect(window).topLeft();
    clickAt(client + 2 * Editb.center());
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
        QStringLiteral("2,5") });
    clickAt(client + 2 * Button1.center());
    const unsigned long box = waitForWindow(boxCaption);
    QVERIFY(box != 0);
    QRect boxRect;
    QVERIFY(waitFor([&] {
        boxRect = outerRect(box);
        return boxRect.width() > 0 && QRect(0, 0, 1600, 1200).contains(boxRect);
    }));
    xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
    QVERIFY(waitFor([&] { return findWindows(boxCaption).isEmpty(); }));
}

// Without a window manager the window is its outer rectangle. A line drawn at 100 %, then two
// steps up (150 %) and six more (300 %, where the window no longer fits at 173 and is moved left
// just enough), each checked pixel for pixel; Ctrl+0 goes back to 100 %, Ctrl with the wheel
// steps again, Ctrl+Minus steps down.
void TestScreenFit::zoomKeysAndWheel()
{
    QVERIFY2(startServer(QStringLiteral("2400x1600"), 260), "no private X server");
    QVERIFY(startProgram(QProcessEnvironment()));
    const unsigned long window = waitForWindow(title);
    QVERIFY(window != 0);
    QVERIFY(waitFor([&] { return clientRect(window) == QRect(173, 112, 778, 492); }));

    // The first line, and the picture with it as the program draws it.
    std::unique_ptr<TBitmap> system
        = bitmapFromImage(QImage(QStringLiteral(DETERMINANTEN_PICTURES "/image3.bmp")));
    QVERIFY(system);
    Plotter plotter;
    const std::optional<PlotLine> line = plotter.map(Equation::First, "5", "1", "7");
    QVERIFY(line);
    Plotter::draw(*system->Canvas(), *line);
    QImage drawn(system->Width(), system->Height(), QImage::Format_RGB32);
    for (int y = 0; y < system->Height(); ++y)
        for (int x = 0; x < system->Width(); ++x)
            drawn.setPixel(x, y, 0xff000000u | system->colorTable().at(system->pixel(x, y)));
    clickAt(QPoint(173, 112) + Button2.center());

    const auto checkZoom = [&](const char *keys, int steps, const QRect &expectedWindow,
                               double scale) {
        for (int i = 0; i < steps; ++i)
            xdotool({ QStringLiteral("key"), QLatin1String(keys) });
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("2390"), QStringLiteral("1590") });
        QRect shown;
        const bool resized
            = waitFor([&] { return (shown = clientRect(window)) == expectedWindow; });
        QVERIFY2(resized, qPrintable(describe(shown)));
        // The picture where the control is, clipped to it, each screen pixel as the control
        // enlarges the picture.
        const QImage enlarged = scaledPicture(drawn, scale);
        const QRect control(
            expectedWindow.topLeft() + (QPointF(Image3.topLeft()) * scale).toPoint(),
            QSize(enlarged.width(),
                int(std::lround((Image3.y() + Image3.height()) * scale))
                    - int(std::lround(Image3.y() * scale))));
        // The window has its size; its repaint follows, later under load (a 300 % window is
        // 3.4 million pixels), and nothing outside the program tells when it is done: the
        // picture is polled until it is exact, for as long as a hang takes to be told apart.
        QImage shot;
        int differing = 0;
        const bool exact = waitFor(
            [&] {
                shot = screenshot(control);
                differing
                    = differingPixels(shot, enlarged.copy(QRect(QPoint(0, 0), control.size())));
                return differing == 0;
            },
            60000);
        if (!exact)
            shot.save(QStringLiteral("tst_screen_fit-%1-actual.png").arg(int(scale * 100)));
        QVERIFY2(exact,
            qPrintable(QStringLiteral("Image3 at %1 %: %2 pixels differ")
                           .arg(scale * 100)
                           .arg(differing)));
    };

    checkZoom("ctrl+plus", 2, QRect(173, 112, 1167, 738), 1.5);
    if (QTest::currentTestFailed())
        return;
    checkZoom("ctrl+plus", 6, QRect(66, 112, 2334, 1476), 3.0);
    if (QTest::currentTestFailed())
        return;
    checkZoom("ctrl+0", 1, QRect(66, 112, 778, 492), 1.0);
    if (QTest::currentTestFailed())
        return;
    // Ctrl with one notch of the wheel up over the window, then Ctrl+Minus.
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("400"),
        QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"),
        QStringLiteral("4"), QStringLiteral("keyup"), QStringLiteral("ctrl") });
    checkZoom("ctrl+plus", 0, QRect(66, 112, 973, 615), 1.25);
    if (QTest::currentTestFailed())
        return;
    checkZoom("ctrl+minus", 1, QRect(66, 112, 778, 492), 1.0);
}

// Eight times Ctrl+Plus on 1600 × 1200: 200 % (1556 × 984, moved left just enough) is the largest
// step whose window fits; 225 % (1751 × 1107) would not, so the zoom stays at 200 %, whole on the
// screen, without scroll bars. Ctrl+Minus still steps down from there.
void TestScreenFit::zoomStopsWhereTheWindowFits()
{
    QVERIFY2(startServer(QStringLiteral("1600x1200"), 290), "no private X server");
    QVERIFY(startProgram(QProcessEnvironment()));
    const unsigned long window = waitForWindow(title);
    QVERIFY(window != 0);
    QVERIFY(waitFor([&] { return clientRect(window) == QRect(173, 112, 778, 492); }));
    for (int i = 0; i < 8; ++i)
        xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+plus") });
    const QRect atTwoHundred(44, 112, 1556, 984);
    QRect shown;
    QVERIFY2(waitFor([&] { return (shown = clientRect(window)) == atTwoHundred; }),
        qPrintable(describe(shown)));
    // Nothing more comes: the steps beyond were refused, not clamped to the screen.
    QTest::qWait(500);
    QCOMPARE(describe(clientRect(window)), describe(atTwoHundred));
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+minus") });
    QVERIFY2(waitFor([&] { return (shown = clientRect(window)) == QRect(44, 112, 1362, 861); }),
        qPrintable(describe(shown)));
}

QTEST_GUILESS_MAIN(TestScreenFit)

#include "tst_screen_fit.moc"
