// The cost of a click in the running window, repaint included: a TForm1 shown on the offscreen
// platform, a button clicked and the changed controls painted into the window's backing store.
// Each benchmark clicks and repaints once per iteration.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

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
