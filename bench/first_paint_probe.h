// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// For the start-up measurement only: watches a top-level window, and when its first paint pass has
// been delivered (the first paint event to the window or any widget in it, then the rest of that
// pass: every dirty widget painted and the backing store flushed), prints
// one line and ends the event loop:
//     first_paint_us=<CLOCK_REALTIME in microseconds> peak_rss_kb=<VmHWM of the process>
// The caller takes the wall-clock time just before it starts the program, so the difference is
// the time from exec to the first picture on the screen. Linux only (/proc/self/status).

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window)
        : window_(window)
    {
        // The window itself may be covered by opaque children and never get a paint event.
        QCoreApplication::instance()->installEventFilter(this);
    }

    // The peak resident set size of this process in kB, 0 when /proc cannot be read.
    static long peakResidentKb()
    {
        std::FILE *status = std::fopen("/proc/self/status", "r");
        if (!status)
            return 0;
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::strtol(line + 6, nullptr, 10);
        std::fclose(status);
        return kb;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window_) {
            seen_ = true;
            // The children are painted and the backing store flushed in the same pass, before
            // the event loop takes the next event.
            QTimer::singleShot(0, this, [] {
                timespec now {};
                clock_gettime(CLOCK_REALTIME, &now);
                const long long micros
                    = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
                std::printf("first_paint_us=%lld peak_rss_kb=%ld\n", micros, peakResidentKb());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *window_;
    bool seen_ = false;
};
