// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on a private X server, used from outside as a person uses it: xdotool moves
// the mouse, clicks and types, ImageMagick's import takes screenshots, and the checks read pixels
// of those screenshots. Xvfb runs without a window manager, so the window has no frame, nothing
// activates windows but the program itself, and the test plays the window manager's part only
// for the close request.
//
// Every test function and every row starts from a program started afresh for it (init), with
// the entry fields as the program starts them (5, 1, 7 / 2, 1, 4), no light and no line drawn, so
// each runs alone and in any order; only the X server is shared. Each process the test starts
// ends with it: each is stopped by its pid when the test ends, and
// the kernel sends it SIGTERM when the test process dies any other way (parent-death signal).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <utility>

#include "canvas/bitmap.h"
#include "plot/geometry.h"
#include "plot/plot.h"
#include "tests/e2e/client_answers.h"
#include "tests/e2e/private_x_server.h"
#include "tests/e2e/x_client.h"
#include "tests/support/form1_golden.h"
#include "tests/support/reference_line.h"

namespace {
const QString title = QStringLiteral("Berechnung eines allgemeinen 2,2 Systems v1.1");
const QString boxCaption = QStringLiteral("determinanten");

// A control's place and size in client coordinates, from the golden table of the window.
QRect controlRect(const char *name)
{
    const GoldenControl &c = goldenControl(name);
    return QRect(c.left, c.top, c.width, c.height);
}
const QRect Edita = controlRect("Edita"), Editb = controlRect("Editb"),
            Editu = controlRect("Editu");
const QRect Editc = controlRect("Editc"), Editd = controlRect("Editd"),
            Editv = controlRect("Editv");
const QRect Editx1 = controlRect("Editx1"), Editx2 = controlRect("Editx2");
const QRect Button1 = controlRect("Button1"), Button2 = controlRect("Button2"),
            Button3 = controlRect("Button3");
const QRect Image1 = controlRect("Image1"), Image2 = controlRect("Image2"),
            Image3 = controlRect("Image3");
// Where the two traffic lights can show: both controls together.
const QRect lights = Image1.united(Image2);

enum class Light { None, Green, Red };

QImage picture(const char *name)
{
    return QImage(QStringLiteral(DETERMINANTEN_PICTURES "/") + QLatin1String(name))
        .convertToFormat(QImage::Format_RGB32);
}

// Copies the picture into the image with its top-left pixel at the point, clipped to the image.
void paste(QImage &image, const QImage &source, QPoint at)
{
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (image.rect().contains(at + QPoint(x, y)))
                image.setPixel(at + QPoint(x, y), source.pixel(x, y));
        }
    }
}

// Equal sizes and colours; unlike QImage's ==, blind to a colour space the file named.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & RGB_MASK) != (b.pixel(x, y) & RGB_MASK))
                return false;
        }
    }
    return true;
}

QString describe(QRgb rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}
}

class TestE2e : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void windowAtItsPlace();
    void solvableSystemShowsGreen();
    void contradictorySystemShowsRed();
    void plotButtonsDrawBothLines();
    void faultShowsMessageBox_data();
    void faultShowsMessageBox();
    void enterPressesTheFocusedButton();
    void longResultShowsItsStartAndEnd();
    void staleVerdictGreysOut_data();
    void staleVerdictGreysOut();
    void decimalMultipleShowsGreen();
    void closingEndsTheProgram();

private:
    QByteArray run(const QString &tool, const QStringList &arguments, int *exitCode = nullptr);
    QList<unsigned long> findWindows(const QString &name);
    QImage screenshot();
    bool waitForScreen(const QString &step, const std::function<bool(const QImage &)> &ready);
    void xdotool(const QList<QStringList> &chains);
    QStringList clickAt(const QRect &control);
    QList<QStringList> replaceText(const QRect &control, const QString &text);
    static QStringList typeText(const QString &text);
    QImage expectedLights(Light light) const;
    QImage expectedImage3() const;
    void verifyLight(Light light, const char *step);
    void verifyImage3(const char *step);
    void addLine(Equation equation, const std::array<const char *, 3> &texts);
    QImage settledControl(
        const QRect &control, const char *step, const std::function<bool(const QImage &)> &wanted);

    QString display;
    QProcessEnvironment environment;
    QProcess server;
    QProcess program;
    QTemporaryDir runtimeDir;
    unsigned long window = 0;
    QPoint client; // the client area's top-left corner on the screen
    QRgb background = 0;
    QImage lastShot;
    std::unique_ptr<TBitmap> lines; // index 1 where the program has drawn a line
};

QByteArray TestE2e::run(const QString &tool, const QStringList &arguments, int *exitCode)
{
    return runTool(environment, tool, arguments, 10000, {}, exitCode);
}

// The visible windows whose title is exactly the name.
QList<unsigned long> TestE2e::findWindows(const QString &name)
{
    return ::findWindows(environment, name);
}

QImage TestE2e::screenshot()
{
    const QByteArray png = run(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-") });
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// Takes screenshots until one is ready or 20 seconds have passed (a screenshot takes a second and
// more under load; on a quiet machine a step is ready in a few tenths); keeps the last one in
// lastShot and writes it beside the test's output when none was ready.
bool TestE2e::waitForScreen(const QString &step, const std::function<bool(const QImage &)> &ready)
{
    QElapsedTimer clock;
    clock.start();
    do {
        lastShot = screenshot();
        if (!lastShot.isNull() && ready(lastShot))
            return true;
        QTest::qWait(50);
    } while (clock.elapsed() < 20000);
    const QString file
        = QDir::current().absoluteFilePath(QStringLiteral("tst_e2e-%1-actual.png").arg(step));
    lastShot.save(file);
    qWarning(
        "screen not as expected after %s; screenshot in %s", qPrintable(step), qPrintable(file));
    return false;
}

// Runs the chains of xdotool commands one after the other (a "type" takes all the words after
// it, so it ends its chain), then parks the pointer outside the window so that no hover highlight
// or cursor lies over what the checks read.
void TestE2e::xdotool(const QList<QStringList> &chains)
{
    for (const QStringList &commands : chains
            + QList<QStringList> { QStringList {
                QStringLiteral("mousemove"), QStringLiteral("1010"), QStringLiteral("760") } }) {
        int exitCode = 0;
        run(QStringLiteral("xdotool"), commands, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(commands.join(QLatin1Char(' '))));
    }
}

QStringList TestE2e::clickAt(const QRect &control)
{
    const QPoint centre = client + control.center();
    return { QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
        QStringLiteral("click"), QStringLiteral("1") };
}

QStringList TestE2e::typeText(const QString &text)
{
    // "--" ends the options, so a text may start with "-".
    return { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
        QStringLiteral("--"), text };
}

// Click into the field, select all of its text with the keyboard and type over it.
QList<QStringList> TestE2e::replaceText(const QRect &control, const QString &text)
{
    return { clickAt(control) + QStringList { QStringLiteral("key"), QStringLiteral("ctrl+a") },
        typeText(text) };
}

// The area of both traffic-light controls as it must look: the window background, and the
// visible light's control (its picture at its top-left corner, background beside and below it).
QImage TestE2e::expectedLights(Light light) const
{
    QImage image(lights.size(), QImage::Format_RGB32);
    image.fill(background);
    if (light == Light::Green)
        paste(image, picture("image1.bmp"), Image1.topLeft() - lights.topLeft());
    if (light == Light::Red)
        paste(image, picture("image2.bmp"), Image2.topLeft() - lights.topLeft());
    return image;
}

// Image3 as it must look: the coordinate system with every line drawn so far in black, clipped to
// the control, whose last column shows the background.
QImage TestE2e::expectedImage3() const
{
    QImage image(Image3.size(), QImage::Format_RGB32);
    image.fill(background);
    QImage system = picture("image3.bmp");
    for (int y = 0; y < lines->Height(); ++y) {
        for (int x = 0; x < lines->Width(); ++x) {
            if (lines->pixel(x, y) == 1)
                system.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    paste(image, system.copy(0, 0, Image3.width() - 1, Image3.height()), QPoint(0, 0));
    return image;
}

void TestE2e::verifyLight(Light light, const char *step)
{
    const QImage expected = expectedLights(light);
    const bool shown = waitForScreen(QLatin1String(step), [&](const QImage &shot) {
        return samePixels(shot.copy(QRect(client + lights.topLeft(), lights.size())), expected);
    });
    if (!shown)
        expected.save(QStringLiteral("tst_e2e-%1-expected.png").arg(QLatin1String(step)));
    QVERIFY2(shown, step);
    // The lit lamp at its centre, in its own colour.
    const QPoint greenLamp = client + Image1.topLeft() + QPoint(33, 75);
    const QPoint redLamp = client + Image2.topLeft() + QPoint(35, 30);
    if (light == Light::Green)
        QCOMPARE(describe(lastShot.pixel(greenLamp)), describe(qRgb(0, 132, 0)));
    if (light == Light::Red)
        QCOMPARE(describe(lastShot.pixel(redLamp)), describe(qRgb(255, 0, 0)));
    if (light == Light::None) {
        QCOMPARE(describe(lastShot.pixel(greenLamp)), describe(background));
        QCOMPARE(describe(lastShot.pixel(redLamp)), describe(background));
    }
}

void TestE2e::verifyImage3(const char *step)
{
    const QImage expected = expectedImage3();
    const bool shown = waitForScreen(QLatin1String(step), [&](const QImage &shot) {
        return samePixels(shot.copy(QRect(client + Image3.topLeft(), Image3.size())), expected);
    });
    if (!shown)
        expected.save(QStringLiteral("tst_e2e-%1-expected.png").arg(QLatin1String(step)));
    QVERIFY2(shown, step);
}

// Adds the line the program draws for the equation to the lines expected on Image3.
void TestE2e::addLine(Equation equation, const std::array<const char *, 3> &texts)
{
    Plotter plotter;
    const std::optional<PlotLine> line = plotter.map(equation, texts[0], texts[1], texts[2]);
    QVERIFY(line);
    for (int i = 0; i < line->count; ++i) {
        const PlotSegment &s = line->segments[static_cast<std::size_t>(i)];
        directReference(*lines, { s.fromX, s.fromY, s.toX, s.toY }, 1);
    }
}

// The control as the screen shows it once it is as wanted and has stopped changing: the same as
// in one of the two screenshots before, since a focused field's cursor blinks and its look
// alternates between two (under load the screenshots come slower than the cursor blinks, so two
// in a row often differ); a null image when that did not happen within the time of
// waitForScreen.
QImage TestE2e::settledControl(
    const QRect &control, const char *step, const std::function<bool(const QImage &)> &wanted)
{
    QImage previous, beforePrevious;
    const bool settled = waitForScreen(QLatin1String(step), [&](const QImage &shot) {
        const QImage shown = shot.copy(QRect(client + control.topLeft(), control.size()));
        const bool same = shown == previous || shown == beforePrevious;
        beforePrevious = std::exchange(previous, shown);
        return same && wanted(shown);
    });
    return settled ? previous : QImage();
}

void TestE2e::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    QVERIFY2(startPrivateXServer(server, 90, display), "no private X server could be started");

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    // Without a bus address every Qt start launches a session bus of its own and leaves it.
    if (environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
}

void TestE2e::cleanupTestCase()
{
    stop(program);
    stop(server);
}

// The program started afresh, its window found and its first paint on the screen; no line is
// expected on the coordinate system yet.
void TestE2e::init()
{
    QVERIFY(::startProgram(program, QStringLiteral(DETERMINANTEN_PROGRAM), environment));

    QElapsedTimer clock;
    clock.start();
    QList<unsigned long> windows;
    while ((windows = findWindows(title)).isEmpty() && clock.elapsed() < 10000)
        QTest::qWait(50);
    QCOMPARE(windows.size(), 1);
    window = windows.front();

    // The client area's origin: xwininfo gives the absolute place of the client window, which
    // without a window manager is also the outer window.
    const QString info = QString::fromLatin1(
        run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) }));
    const QRect outer = xwininfoGeometry(info);
    client = outer.topLeft();
    QCOMPARE(client, QPoint(173, 112));
    QCOMPARE(outer.size(), QSize(778, 492));

    // Wait for the first paint: the coordinate system in its place.
    lines = std::make_unique<TBitmap>(geometry::pictureWidth, geometry::pictureHeight,
        std::vector<std::uint32_t> { 0, 0xffffff });
    const QImage image3 = picture("image3.bmp");
    QVERIFY(!image3.isNull());
    QVERIFY(waitForScreen(QStringLiteral("start"), [&](const QImage &shot) {
        return samePixels(shot.copy(QRect(client + Image3.topLeft(), Image3.size() - QSize(1, 0))),
            image3.copy(0, 0, Image3.width() - 1, Image3.height()));
    }));
    background = lastShot.pixel(client + QPoint(4, 4));
}

// The program ended, and its window gone from the server before the next one starts.
void TestE2e::cleanup()
{
    stop(program);
    QElapsedTimer clock;
    clock.start();
    while (!findWindows(title).isEmpty() && clock.elapsed() < 5000)
        QTest::qWait(50);
}

void TestE2e::windowAtItsPlace()
{
    QCOMPARE(findWindows(title), QList<unsigned long> { window });
    // The window background beside the coordinate system, and no traffic light yet.
    QCOMPARE(describe(lastShot.pixel(client + Image3.topRight())), describe(background));
    verifyLight(Light::None, "start");
    verifyImage3("start");
}

// 3·x1 + 2·x2 = 7, 2·x1 + x2 = 4: the first field typed over its selected text after a click,
// the second reached with Tab, which selects its text, the rest left as they start.
void TestE2e::solvableSystemShowsGreen()
{
    xdotool(replaceText(Edita, QStringLiteral("3"))
        + QList<QStringList> { QStringList { QStringLiteral("key"), QStringLiteral("Tab") },
            typeText(QStringLiteral("2")), clickAt(Button1) });
    verifyLight(Light::Green, "solvable");
}

// 4·x1 + 2·x2 = 7, 2·x1 + x2 = 4: parallel lines, no solution.
void TestE2e::contradictorySystemShowsRed()
{
    xdotool(replaceText(Edita, QStringLiteral("4")) + replaceText(Editb, QStringLiteral("2"))
        + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Red, "contradictory");
}

// Both lines of the contradictory system, each as the plot mapping puts it: two segments from
// the middle column to the edges, black, on the coordinate system; the red light of its solve
// stays.
void TestE2e::plotButtonsDrawBothLines()
{
    xdotool(replaceText(Edita, QStringLiteral("4")) + replaceText(Editb, QStringLiteral("2"))
        + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Red, "contradictory");
    Plotter plotter;
    for (const auto &[equation, texts] :
        { std::pair { Equation::First, std::array { "4", "2", "7" } },
            std::pair { Equation::Second, std::array { "2", "1", "4" } } }) {
        const std::optional<PlotLine> line = plotter.map(equation, texts[0], texts[1], texts[2]);
        QVERIFY(line && line->count == 2);
        using geometry::leftColumn, geometry::rightColumn, geometry::startColumn;
        directReference(
            *lines, { startColumn, plotter.last().y0, leftColumn, plotter.last().yL }, 1);
        directReference(
            *lines, { startColumn, plotter.last().y0, rightColumn, plotter.last().yR }, 1);
    }
    xdotool({ clickAt(Button2), clickAt(Button3) });
    verifyImage3("plots");
    // The lines cross the visible picture: some of their pixels are on the screen.
    int drawn = 0;
    for (int y = 0; y < Image3.height(); ++y) {
        for (int x = 0; x < Image3.width() - 1; ++x)
            drawn += lines->pixel(x, y) == 1;
    }
    QVERIFY2(drawn > geometry::pictureWidth, qPrintable(QString::number(drawn)));
    verifyLight(Light::Red, "plots");
}

void TestE2e::faultShowsMessageBox_data()
{
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QString>("valid");
    QTest::newRow("2,5") << Editb << QStringLiteral("2");
    QTest::newRow("1e400") << Editv << QStringLiteral("4");
    QTest::newRow("1e309") << Editu << QStringLiteral("7");
    QTest::newRow("1e99999") << Editd << QStringLiteral("1");
}

// A text the program cannot take (not a number, or one too large) opens one message box with the
// program's name as caption; Enter answers it, the box goes, no light shows, and the focus is in
// the field with its text selected: typing the right number over it, the window solves.
void TestE2e::faultShowsMessageBox()
{
    QFETCH(QRect, field);
    QFETCH(QString, valid);
    xdotool(replaceText(Edita, QStringLiteral("3")) + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Green, "before");

    xdotool(replaceText(field, QString::fromLatin1(QTest::currentDataTag()))
        + QList<QStringList> { clickAt(Button1) });
    QElapsedTimer clock;
    clock.start();
    QList<unsigned long> boxes;
    while ((boxes = findWindows(boxCaption)).isEmpty() && clock.elapsed() < 5000)
        QTest::qWait(50);
    QCOMPARE(boxes.size(), 1);

    xdotool({ { QStringLiteral("key"), QStringLiteral("Return") } });
    clock.restart();
    while (!(boxes = findWindows(boxCaption)).isEmpty() && clock.elapsed() < 5000)
        QTest::qWait(50);
    QVERIFY2(boxes.isEmpty(), "the message box is still open after Enter");
    verifyLight(Light::None, "answered");

    xdotool({ typeText(valid), clickAt(Button1) });
    verifyLight(Light::Green, "solves again");
}

// Return and the keypad's Enter click the focused button, each of the three; Return in an entry
// field does nothing. The entries start as 3, 2, 7 / 2, 1, 4, solved: green.
void TestE2e::enterPressesTheFocusedButton()
{
    xdotool(replaceText(Edita, QStringLiteral("3")) + replaceText(Editb, QStringLiteral("2"))
        + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Green, "solvable");
    const QStringList key { QStringLiteral("key") };
    // 4·x1 + 2·x2 = 9, 2·x1 + x2 = 5 has no solution; Return in the field must not solve it. The
    // click on Button3 after it draws the new second line: once that is on the screen, the Return
    // before it has been handled.
    xdotool(replaceText(Editv, QStringLiteral("5")) + replaceText(Edita, QStringLiteral("4"))
        + replaceText(Editu, QStringLiteral("9"))
        + QList<QStringList> { key + QStringList { QStringLiteral("Return") }, clickAt(Button3) });
    addLine(Equation::Second, { "2", "1", "5" });
    verifyImage3("return in a field");
    // The green verdict of 3, 2, 7 / 2, 1, 4 no longer belongs to the fields: no light. A solve
    // would have shown red.
    verifyLight(Light::None, "return in a field");

    // Tab from Editv to Editx2, then Button1: Return solves.
    xdotool({ clickAt(Editv),
        key
            + QStringList {
                QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Return") } });
    verifyLight(Light::Red, "return on Button1");

    // Editd gets 3; seven Tabs on, past the result fields, Button2: the keypad's Enter draws the
    // first line. One Tab more, Button3: Return draws the second.
    QStringList tabs = key;
    for (int i = 0; i < 7; ++i)
        tabs << QStringLiteral("Tab");
    xdotool(replaceText(Editd, QStringLiteral("3"))
        + QList<QStringList> { tabs + QStringList { QStringLiteral("KP_Enter") } });
    addLine(Equation::First, { "4", "2", "9" });
    verifyImage3("keypad enter on Button2");
    xdotool({ key + QStringList { QStringLiteral("Tab"), QStringLiteral("Return") } });
    addLine(Equation::Second, { "2", "3", "5" });
    verifyImage3("return on Button3");
    // Editd changed after the red verdict: no light.
    verifyLight(Light::None, "return on Button3");
}

// -1234567.891·x1 + 0.1·x2 = 1234567.891 twice over: x2 through x1 is longer than Editx2. Without
// the focus the field shows the text's start, "…" and its end "x1", however the text was scrolled
// (after the solve, after Tab has passed through, after End); with the focus after Home it shows
// the text's start as any edit does: the same start, another end.
void TestE2e::longResultShowsItsStartAndEnd()
{
    const QRect *const fields[] = { &Edita, &Editb, &Editu, &Editc, &Editd, &Editv };
    // Equation 2 twice equation 1: x2 through x1, "123456789012345- 0.5x1", too long for the
    // field; its start gives way to the term, which stays whole.
    const char *const entries[] = { "0.5", "1", "123456789012345", "1", "2", "246913578024690" };
    const auto any = [](const QImage &) { return true; };
    const QImage before = settledControl(Editx2, "before the long result", any);
    QVERIFY(!before.isNull());
    QList<QStringList> typing;
    for (int i = 0; i < 6; ++i)
        typing += replaceText(*fields[i], QLatin1String(entries[i]));
    xdotool(typing + QList<QStringList> { clickAt(Button1) });
    const QImage solved = settledControl(
        Editx2, "long result", [&](const QImage &shown) { return shown != before; });
    QVERIFY(!solved.isNull());
    verifyLight(Light::Green, "long result");
    const QImage editv = settledControl(Editv, "long result", any);

    // Backtab from Button1 into Editx2, and on to Editv, whose text is then selected.
    const QStringList backtab { QStringLiteral("key"), QStringLiteral("shift+Tab") };
    xdotool({ backtab, backtab });
    QVERIFY(!settledControl(Editv, "backtab", [&](const QImage &shown) {
        return shown != editv;
    }).isNull());
    const QImage tabbed = settledControl(Editx2, "backtab", any);
    QVERIFY2(tabbed == solved, "after Tab passed through, Editx2 does not show its start and end");

    // After End, left with Backtab: the start and the end again.
    xdotool({ clickAt(Editx2), { QStringLiteral("key"), QStringLiteral("End") }, backtab });
    QVERIFY2(!settledControl(Editx2, "end", [&](const QImage &shown) { return shown == solved; })
                  .isNull(),
        "after End and Backtab, Editx2 does not show its start and end");

    // With the focus, after Home: the text's start over the whole field. Left of the shortened
    // part both show the same start (inside the frame, which shows the focus, and from 8 pixels in,
    // clear of the cursor).
    xdotool({ clickAt(Editx2), { QStringLiteral("key"), QStringLiteral("Home") } });
    const QImage focused
        = settledControl(Editx2, "home", [&](const QImage &shown) { return shown != solved; });
    QVERIFY(!focused.isNull());
    const QRect start(8, 3, 40, Editx2.height() - 6);
    if (focused.copy(start) != solved.copy(start)) {
        focused.save(QStringLiteral("tst_e2e-long-result-focused.png"));
        solved.save(QStringLiteral("tst_e2e-long-result-solved.png"));
    }
    QVERIFY2(focused.copy(start) == solved.copy(start), "the shortened text starts otherwise");
    const QRect end(Editx2.width() - 30, 3, 26, Editx2.height() - 6);
    QVERIFY2(focused.copy(end) != solved.copy(end), "the shortened text ends as the start does");
    xdotool({ backtab });
    QVERIFY(!settledControl(Editx2, "left", [&](const QImage &shown) {
        return shown == solved;
    }).isNull());
}

void TestE2e::staleVerdictGreysOut_data()
{
    QTest::addColumn<QString>("changed"); // typed into Edita after the solve
    QTest::addColumn<bool>("plot"); // then a click on "Graph von Gleichung 1"
    QTest::newRow("a changed") << QStringLiteral("6") << false;
    QTest::newRow("plot click failing on a") << QStringLiteral("x") << true;
}

// After the initial system is solved, a change of Edita greys the four results out and hides the
// light, also after a plot click that fails on the field; typing 5 back shows the verdict as it
// was, pixel for pixel.
void TestE2e::staleVerdictGreysOut()
{
    QFETCH(QString, changed);
    QFETCH(bool, plot);
    const QRect *const fields[] = { &Edita, &Editb, &Editu, &Editc, &Editd, &Editv };
    const char *const entries[] = { "5", "1", "7", "2", "1", "4" };
    QList<QStringList> typing;
    for (int i = 0; i < 6; ++i)
        typing += replaceText(*fields[i], QLatin1String(entries[i]));
    xdotool(typing + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Green, "initial system");
    const auto any = [](const QImage &) { return true; };
    const QImage current = settledControl(Editx1, "initial system", any);
    QVERIFY(!current.isNull());

    xdotool(replaceText(Edita, changed));
    if (plot) {
        xdotool({ clickAt(Button2) });
        QElapsedTimer clock;
        clock.start();
        while (findWindows(boxCaption).isEmpty() && clock.elapsed() < 5000)
            QTest::qWait(50);
        QCOMPARE(findWindows(boxCaption).size(), 1);
        xdotool({ { QStringLiteral("key"), QStringLiteral("Return") } });
    }
    verifyLight(Light::None, "stale");
    // The text "1" greyed: its darkest pixel lighter than the current text's.
    const QImage stale
        = settledControl(Editx1, "stale", [&](const QImage &shown) { return shown != current; });
    QVERIFY(!stale.isNull());
    const auto darkest = [](const QImage &image) {
        int value = 255;
        for (int y = 3; y < image.height() - 3; ++y) {
            for (int x = 3; x < image.width() - 3; ++x)
                value = std::min(value, qGray(image.pixel(x, y)));
        }
        return value;
    };
    QVERIFY2(darkest(stale) > darkest(current) + 40,
        qPrintable(QStringLiteral("%1 against %2").arg(darkest(stale)).arg(darkest(current))));

    xdotool(replaceText(Edita, QStringLiteral("5")) + QList<QStringList> { clickAt(Button2) });
    verifyLight(Light::Green, "typed back");
    QVERIFY(!settledControl(Editx1, "typed back", [&](const QImage &shown) {
        return shown == current;
    }).isNull());
    addLine(Equation::First, { "5", "1", "7" });
    verifyImage3("typed back");
}

// Decimals as typed: 0.1·x1 + 0.2·x2 = 0.3 with 0.3·x1 + 0.6·x2 = 0.8 are parallel lines, red;
// with 0.9 on the right equation 2 is three times equation 1, one line, green (their doubles
// would make it a contradiction).
void TestE2e::decimalMultipleShowsGreen()
{
    const QRect *const fields[] = { &Edita, &Editb, &Editu, &Editc, &Editd, &Editv };
    const char *const entries[] = { "0.1", "0.2", "0.3", "0.3", "0.6", "0.8" };
    QList<QStringList> typing;
    for (int i = 0; i < 6; ++i)
        typing += replaceText(*fields[i], QLatin1String(entries[i]));
    xdotool(typing + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Red, "parallel decimals");
    xdotool(replaceText(Editv, QStringLiteral("0.9")) + QList<QStringList> { clickAt(Button1) });
    verifyLight(Light::Green, "three times equation 1");
}

// The close request a window manager sends for the close button ends the program with code 0.
void TestE2e::closingEndsTheProgram()
{
    QVERIFY(requestWindowClose(display.toStdString(), window));
    QVERIFY2(program.waitForFinished(10000), "the program still runs after the close request");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestE2e)

#include "tst_e2e.moc"
