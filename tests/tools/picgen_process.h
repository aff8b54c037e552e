// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the picture generator with its arguments and waits for it; in a cross build through the
// emulator that runs the build's programs (PICGEN_EMULATOR, empty otherwise). posix_spawn rather
// than QProcess: under qemu-user, QProcess's clone with a pidfd fails with EINVAL.

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char **environ;

// The generator's exit code, or −1 when it could not be started or did not exit normally.
inline int runPicgen(const QStringList &arguments)
{
    QByteArrayList words;
    const QByteArray emulator = PICGEN_EMULATOR;
    if (!emulator.isEmpty())
        words << emulator;
    words << QByteArray(PICGEN_PATH);
    for (const QString &argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
