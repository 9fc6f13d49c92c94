#include "platform/ui/Icons.h"

#include <QImage>
#include <map>

#include "platform/ui/Resources.h"

namespace platform {
namespace {

struct IconData {
    QIcon icon;
    std::map<int, QPixmap> images;
};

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

HICON LoadIconResource(UINT id) {
    static std::map<UINT, IconData*> loaded;  // shared icons live as long as the process
    if (auto found = loaded.find(id); found != loaded.end()) return reinterpret_cast<HICON>(found->second);
    const IconResource* resource = FindIcon(id);
    if (resource == nullptr) return nullptr;
    auto* data = new IconData;
    for (const IconImage& image : resource->images) {
        QPixmap pixmap = QPixmap::fromImage(Draw(image));
        data->icon.addPixmap(pixmap);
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
    return images.rbegin()->second.scaled(size, size);
}

}  // namespace platform
