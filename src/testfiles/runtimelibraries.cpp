#include "runtimelibraries.h"

#include <QLibrary>

#include <optional>

namespace {

// Resolves `name` into `function`; false when the library lacks it.
template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace

const ZipLibrary* zipLibrary() {
    static const std::optional<ZipLibrary> loaded = []() -> std::optional<ZipLibrary> {
        static QLibrary library(QStringLiteral("zip"), 4);
        if (!library.load()) return std::nullopt;
        ZipLibrary z{};
        const bool all =
            resolve(library, "zip_error_init", z.error_init) &&
            resolve(library, "zip_error_fini", z.error_fini) &&
            resolve(library, "zip_error_code_zip", z.error_code_zip) &&
            resolve(library, "zip_get_error", z.get_error) &&
            resolve(library, "zip_source_buffer_create", z.source_buffer_create) &&
            resolve(library, "zip_source_free", z.source_free) &&
            resolve(library, "zip_open_from_source", z.open_from_source) &&
            resolve(library, "zip_discard", z.discard) &&
            resolve(library, "zip_name_locate", z.name_locate) &&
            resolve(library, "zip_stat_init", z.stat_init) &&
            resolve(library, "zip_stat", z.stat) && resolve(library, "zip_fopen", z.fopen) &&
            resolve(library, "zip_fread", z.fread) && resolve(library, "zip_fclose", z.fclose);
        if (!all) return std::nullopt;
        return z;
    }();
    return loaded ? &*loaded : nullptr;
}

const CharsetLibrary* charsetLibrary() {
    static const std::optional<CharsetLibrary> loaded = []() -> std::optional<CharsetLibrary> {
        static QLibrary library(QStringLiteral("uchardet"), 0);
        if (!library.load()) return std::nullopt;
        CharsetLibrary c{};
        const bool all = resolve(library, "uchardet_new", c.create) &&
                         resolve(library, "uchardet_delete", c.destroy) &&
                         resolve(library, "uchardet_handle_data", c.handle_data) &&
                         resolve(library, "uchardet_data_end", c.data_end) &&
                         resolve(library, "uchardet_get_charset", c.get_charset);
        if (!all) return std::nullopt;
        return c;
    }();
    return loaded ? &*loaded : nullptr;
}
