// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the AT-SPI client's answers and xwininfo's report, for the end-to-end tests.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>

// The client's next line as a JSON object; an object with "error" when none came within
// milliseconds, the client ended, or the line was not a JSON object.
inline QJsonObject readJsonAnswer(QProcess &client, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!client.canReadLine()) {
        const int left = milliseconds - static_cast<int>(clock.elapsed());
        if (left <= 0 || client.state() != QProcess::Running)
            return { { QStringLiteral("error"), QStringLiteral("no answer from the client") } };
        client.waitForReadyRead(left);
    }
    const QByteArray line = client.readLine();
    const QJsonDocument answer = QJsonDocument::fromJson(line);
    if (!answer.isObject())
        return { { QStringLiteral("error"), QString::fromUtf8("not JSON: " + line) } };
    return answer.object();
}

// The absolute place and size of a window in the output of `xwininfo -id WINDOW`; a field that
// is missing reads -1.
inline QRect xwininfoGeometry(const QString &info)
{
    const auto field = [&](const char *label) {
        const QRegularExpressionMatch match
            = QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"))
                  .match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
        field("Height"));
}
