// picgen OUTDIR: draws the three window pictures and writes them as OUTDIR/image1.bmp (green
// traffic light), image2.bmp (red traffic light) and image3.bmp (coordinate system). The output
// is the same byte for byte on every run; the committed pictures are made with it.

#include "tools/bmp_file.h"
#include "tools/coordinate_system.h"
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

bool write(const std::filesystem::path &dir, const char *name, const Raster &raster,
    const std::vector<std::uint32_t> &colors, std::uint32_t pixelsPerMetre)
{
    const std::string path = (dir / name).string();
    if (writeFile(path, encodeBmp(raster, colors, pixelsPerMetre)))
        return true;
    std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: picgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "picgen: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const bool ok
        = write(dir, "image1.bmp", drawGreenLight(), greenLightColors(), lightPixelsPerMetre)
        && write(dir, "image2.bmp", drawRedLight(), redLightColors(), lightPixelsPerMetre)
        && write(dir, "image3.bmp", drawCoordinateSystem(), greyRamp(), coordinatePixelsPerMetre);
    return ok ? 0 : 1;
}
