// SPDX-License-Identifier: GPL-3.0-or-later

// picgen OUTDIR: draws the three window pictures and writes them as OUTDIR/image1.bmp (green
// traffic light), image2.bmp (red traffic light) and image3.bmp (coordinate system).
// picgen --icon OUTDIR: draws the application icon and writes it as OUTDIR/determinanten.ico
// (32 x 32, 16 colours) and as determinanten-SIZE.png at each size of the desktop's icon theme,
// 16 to 256 pixels (the same 16 colours and transparency).
// The output is the same byte for byte on every run; the committed files are made with it.

#include "canvas/grey_ramp.h"
#include "tools/bmp_file.h"
#include "tools/coordinate_system.h"
#include "tools/ico_file.h"
#include "tools/icon.h"
#include "tools/png_file.h"
#include "tools/traffic_lights.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The resolutions stored in the files: 72 dots per inch for the traffic lights, 300 for the
// coordinate system.
constexpr std::uint32_t lightPixelsPerMetre = 2834;
constexpr std::uint32_t coordinatePixelsPerMetre = 11811;

bool write(
    const std::filesystem::path &dir, const char *name, const std::vector<std::uint8_t> &bytes)
{
    const std::string path = (dir / name).string();
    if (writeFile(path, bytes))
        return true;
    std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
    return false;
}

bool writePictures(const std::filesystem::path &dir)
{
    return write(dir, "image1.bmp",
               encodeBmp(drawGreenLight(), greenLightColors(), lightPixelsPerMetre))
        && write(
            dir, "image2.bmp", encodeBmp(drawRedLight(), redLightColors(), lightPixelsPerMetre))
        && write(dir, "image3.bmp",
            encodeBmp(drawCoordinateSystem(), greyRamp(), coordinatePixelsPerMetre));
}

// The PNG palette is the icon's 16 colours and one more entry, transparent, for the pixels
// outside the tile.
bool writeIcon(const std::filesystem::path &dir)
{
    std::vector<std::uint32_t> pngColors = iconColors();
    pngColors.push_back(0x000000);
    if (!write(dir, "determinanten.ico", encodeIco(drawIcon(32), iconColors(), iconTransparent)))
        return false;
    for (const int size : iconSizes) {
        const std::string name = "determinanten-" + std::to_string(size) + ".png";
        if (!write(dir, name.c_str(), encodePng(drawIcon(size), pngColors, iconTransparent)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const bool icon = argc == 3 && std::string(argv[1]) == "--icon";
    if (!(argc == 2 || icon) || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "usage: picgen OUTDIR\n       picgen --icon OUTDIR\n");
        return 2;
    }
    const char *dirName = argv[argc - 1];
    const std::filesystem::path dir(dirName);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "picgen: cannot create %s: %s\n", dirName, error.message().c_str());
        return 1;
    }
    const bool ok = icon ? writeIcon(dir) : writePictures(dir);
    return ok ? 0 : 1;
}
