/*
 * Builds icons from palette-indexed image resources and shares them by resource id.
 * LoadIconResource draws each image of a resource into a pixmap once and keeps them in an IconData
 * cached in Loaded. It hands out the IconData pointer itself as the HICON, which IconOf and
 * IconPixmap cast back. A post routine, registered while the cache is empty, frees the cache.
 */
#include "platform/ui/Icons.h"

#include <QCoreApplication>
#include <QImage>
#include <map>

#include "platform/ui/Resources.h"

namespace platform {
namespace {

struct IconData {
    QIcon icon;
    std::map<int, QPixmap> images;
};

// Each row character is looked up in the palette; unmatched characters stay transparent. A row
// shorter than the size stops at its terminator, and missing rows leave blank lines.
QImage Draw(const IconImage& image) {
    QImage out(image.size, image.size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < image.size && y < static_cast<int>(image.rows.size()); ++y) {
        const char* row = image.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < image.size && row[x] != '\0'; ++x) {
            for (const auto& [key, argb] : image.palette) {
                if (key == row[x]) {
                    out.setPixel(x, y, argb);
                    break;
                }
            }
        }
    }
    return out;
}

IconData* Data(HICON icon) { return reinterpret_cast<IconData*>(icon); }

}  // namespace

// Shared icons live as long as the application object; its end frees them, while their pixmaps can
// still be let go of.
std::map<UINT, IconData*>& Loaded() {
    static std::map<UINT, IconData*> loaded;
    return loaded;
}

void FreeLoadedIcons() {
    for (auto& [id, data] : Loaded()) delete data;
    Loaded().clear();
}

HICON LoadIconResource(UINT id) {
    auto& loaded = Loaded();
    if (auto found = loaded.find(id); found != loaded.end()) return reinterpret_cast<HICON>(found->second);
    if (loaded.empty()) qAddPostRoutine(&FreeLoadedIcons);
    const IconResource* resource = FindIcon(id);
    if (resource == nullptr) return nullptr;
    auto* data = new IconData;
    for (const IconImage& image : resource->images) {
        QPixmap pixmap = QPixmap::fromImage(Draw(image));
        data->icon.addPixmap(pixmap);
        // Images are keyed by size, so a later image of the same size replaces an earlier one in
        // the map, though both are added to the QIcon.
        data->images[image.size] = pixmap;
    }
    loaded[id] = data;
    return reinterpret_cast<HICON>(data);
}

QIcon IconOf(HICON icon) { return icon != nullptr ? Data(icon)->icon : QIcon(); }

QPixmap IconPixmap(HICON icon, int size) {
    if (icon == nullptr || Data(icon)->images.empty()) return {};
    const auto& images = Data(icon)->images;
    const auto exact = images.find(size);
    if (exact != images.end()) return exact->second;
    // With no exact size, the largest image is scaled. For example, with images of 16 and 32
    // pixels, asking for 24 scales the 32-pixel image down to 24 by 24.
    return images.rbegin()->second.scaled(size, size);
}

}  // namespace platform
