#include "pictures.h"

namespace {

bool isPicture(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1A\n") || bytes.startsWith("\xFF\xD8\xFF")) return true;
    // SVG is XML text: its root element comes after an optional prolog,
    // comments and a document type.
    return bytes.left(4096).contains("<svg");
}

} // namespace

std::optional<PictureFile> PictureFinder::find(const QString& name, const SourcePlace& place,
                                               QList<Problem>& problems) {
    if (name.trimmed().isEmpty()) {
        problems += {place, QStringLiteral("Името на картинката е празно."),
                     QStringLiteral("Напишете името на файла ѝ или махнете реда с picture.")};
        return std::nullopt;
    }
    auto found = read_.find(name);
    if (found == read_.end()) found = read_.insert(name, files_.read(name));
    if (!found->has_value()) {
        problems +=
            {place, QStringLiteral("Картинката „%1“ не е намерена до файла на теста.").arg(name),
             QStringLiteral("Сложете я в папката на теста или поправете името "
                            "(пътят е спрямо тази папка).")};
        return std::nullopt;
    }
    if (!isPicture(**found)) {
        problems +=
            {place,
             QStringLiteral("Файлът „%1“ не е картинка във формат PNG, JPEG или SVG.").arg(name),
             QStringLiteral("Запишете картинката като PNG или JPEG.")};
        return std::nullopt;
    }
    return PictureFile{name, **found, place};
}
