// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of a click in the running window, repaint included: a TForm1 shown on the offscreen
// platform, a button clicked and the changed controls painted into the window's backing store.
// Each benchmark clicks and repaints once per iteration.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <cstring>
#include <memory>

#include "platform/tapplication.h"
#include "ui/form1.h"

namespace {

TForm1 *shownForm = nullptr;

// Finishes everything the click left pending: posted events and the repaint of what changed.
void settle()
{
    QApplication::processEvents();
}

// "Graph von Gleichung 1" on the unchanged fields, then the coordinate system repainted at once.
void BM_PlotClickRepaintImage3(benchmark::State &state)
{
    settle();
    for (auto _ : state) {
        shownForm->Button2->click();
        shownForm->Image3->repaint();
    }
}

// The same click, repainted by the event loop as in the program.
void BM_PlotClickProcessEvents(benchmark::State &state)
{
    settle();
    for (auto _ : state) {
        shownForm->Button2->click();
        settle();
    }
}

// The same click on a coordinate system without lines, repainted by the event loop: the line is
// new each time, so its strip is converted, enlarged (at a display scale) and painted. Putting
// back the picture without lines is not timed.
void BM_PlotClickOnFreshPicture(benchmark::State &state)
{
    const TBitmap &original = *shownForm->Image3->Bitmap();
    auto pristine
        = std::make_unique<TBitmap>(original.Width(), original.Height(), original.colorTable());
    for (int y = 0; y < original.Height(); ++y)
        std::memcpy(pristine->scanLine(y), original.scanLine(y),
            static_cast<std::size_t>(original.Width()));
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<TBitmap>(
            pristine->Width(), pristine->Height(), pristine->colorTable());
        for (int y = 0; y < pristine->Height(); ++y)
            std::memcpy(fresh->scanLine(y), pristine->scanLine(y),
                static_cast<std::size_t>(pristine->Width()));
        shownForm->Image3->setBitmap(std::move(fresh));
        settle();
        state.ResumeTiming();
        shownForm->Button2->click();
        settle();
    }
}

// The repaint of the whole coordinate system alone: one blit of the cached 32-bit copy.
void BM_RepaintImage3(benchmark::State &state)
{
    settle();
    for (auto _ : state)
        shownForm->Image3->repaint();
}

// "Lösung anzeigen": solve, write the four result fields, show the traffic light, repaint.
void BM_SolveClickProcessEvents(benchmark::State &state)
{
    settle();
    for (auto _ : state) {
        shownForm->Button1->click();
        settle();
    }
}

} // namespace

BENCHMARK(BM_PlotClickRepaintImage3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotClickProcessEvents)->Unit(benchmark::kMicrosecond);
// A fixed count: the untimed reset costs far more than the timed click.
BENCHMARK(BM_PlotClickOnFreshPicture)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_RepaintImage3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveClickProcessEvents)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // No display and no session bus: the offscreen platform, and a bus address that answers at
    // once instead of one started for us.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    benchmark::Initialize(&argc, argv);
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    Application->Initialize();
    TForm1 form;
    shownForm = &form;
    form.Show();
    settle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
