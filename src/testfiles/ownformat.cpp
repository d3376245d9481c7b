/*
 * Reads a matching test written in the program's own TOML format. The bytes are first prechecked,
 * then parsed into a table, and the format version is checked. Unless the version is newer than
 * this reader supports, the top-level keys are read into a TestFile. Each part reports problems
 * with their place and a suggested fix, and reading continues instead of stopping. A read without
 * problems returns the test; otherwise the partial test also goes through checkTest, and all
 * problems are returned together. looksLikeOwnFormat accepts the bytes when any line assigns the
 * version key.
 */
#include "ownformat.h"

#include "checks.h"
#include "ownformatprecheck.h"
#include "pictures.h"
#include "tomlparser.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The keys each table may hold, as the teacher is told them when one is
// misspelt.
using Keys = std::initializer_list<std::string_view>;
// The accepted top-level keys; checkKeys lists them in this order when it reports a misspelt key.
const Keys topKeys = {
    ownFormatVersionKey, "title", "instructions", "results", "marks", "layout", "pair", "unpaired"};
// The marks whose lowest percentage a test may set, in rising order.
const Keys markKeys = {"3", "4", "5", "6"};
// Keys of one [[pair]] table; only left and right are required there.
const Keys pairKeys = {"left", "right", "explanation", "picture"};
// Keys of the [unpaired] table, each holding a text or an array of texts.
const Keys unpairedKeys = {"left", "right"};
// An unpaired left phrase written with its explanation: { phrase = "…", explanation = "…" }.
const Keys explainedKeys = {"phrase", "explanation"};
// In the order of TestFile::layout.
const Keys layoutKeys = {"window_width", "left_list_left", "left_list_width", "right_list_left",
                         "right_list_width"};
// Upper bound for each layout value: 100000 twips is about 69 inches at 1440 per inch.
constexpr int maxLayoutTwips = 100000;

// Each reader serves a single call to read: test_ and problems_ accumulate across the private
// readers and are moved out at the end.
class OwnFormatReader {
public:
    explicit OwnFormatReader(const FileLookup& files) : pictures_(files) {}

    ReadResult read(const QByteArray& bytes) {
        // Set first; the test keeps it only when reading succeeds, because failures return
        // problems alone.
        test_.format = QStringLiteral("Ziven (TOML)");
        // A problem found before parsing is reported alone, without trying to parse.
        if (auto problem = problemBeforeParsing(bytes)) return QList<Problem>{*problem};
        const Outcome<toml::table, Problem> root = parseToml(bytes);
        if (!root) return QList<Problem>{root.error()};
        // Only a version newer than this reader supports stops reading; a missing or malformed
        // version is reported, and the rest is still read so that its problems show too.
        if (readVersion(*root)) readTop(*root);
        if (problems_.isEmpty()) return ReadTest{std::move(test_), {}};
        // Checks run only when problems already exist, and their findings are added to the reading
        // problems.
        problems_ += checkTest(test_, Completeness::Partial);
        return std::move(problems_);
    }

private:
    // False when the rest of the file cannot be understood by this reader.
    bool readVersion(const toml::table& root) {
        // The example line reuses the key and the supported version, so each message shows the
        // exact line to write.
        const toml::node* node = root.get(ownFormatVersionKey);
        const QString example = QStringLiteral("%1 = %2")
                                    .arg(QString::fromLatin1(ownFormatVersionKey))
                                    .arg(ownFormatVersion);
        if (node == nullptr) {
            problems_ += {{},
                          QStringLiteral("Липсва ключът %1, който казва версията на формата.")
                              .arg(QString::fromLatin1(ownFormatVersionKey)),
                          QStringLiteral("Добавете най-отгоре ред: %1").arg(example)};
            return true;
        }
        const auto* version = node->as_integer();
        // A string such as "1", a float, or 0 is reported, and reading goes on as if the version
        // were readable.
        if (version == nullptr || version->get() < 1) {
            problems_ += {placeOf(node->source()),
                          QStringLiteral("Версията на формата трябва да е цяло число от 1 нагоре."),
                          QStringLiteral("Напишете: %1").arg(example)};
            return true;
        }
        if (version->get() > ownFormatVersion) {
            problems_ += {placeOf(node->source()),
                          QStringLiteral("Тестът е във версия %1 на формата, а тази програма чете "
                                         "версии до %2.")
                              .arg(version->get())
                              .arg(ownFormatVersion),
                          QStringLiteral("Обновете програмата, за да отворите този тест.")};
            return false;
        }
        return true;
    }

    void readTop(const toml::table& root) {
        checkKeys(root, topKeys, QStringLiteral("началото на файла"));
        if (const toml::node* node = root.get("title")) readString(*node, "title", test_.title);
        if (const toml::node* node = root.get("instructions")) {
            readString(*node, "instructions", test_.instructions);
        }
        if (const toml::node* node = root.get("results")) {
            readString(*node, "results", test_.resultsFolder);
        }
        if (const toml::node* node = root.get("marks")) readMarks(*node);
        if (const toml::node* node = root.get("layout")) readLayout(*node);
        if (const toml::node* node = root.get("pair")) readPairs(*node);
        if (const toml::node* node = root.get("unpaired")) readUnpaired(*node);
    }

    // Each key not in `known` gives one problem that lists every allowed key. Known keys are read
    // by the caller regardless.
    void checkKeys(const toml::table& table, Keys known, const QString& where) {
        for (auto&& [key, node] : table) {
            if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
            QStringList names;
            for (const std::string_view name : known)
                names += tomlText(name);
            problems_ +=
                {placeOf(key.source()),
                 QStringLiteral("Непознат ключ „%1“ в %2.").arg(tomlText(key.str()), where),
                 QStringLiteral("Проверете как е написан. Там могат да стоят: %1.")
                     .arg(names.join(QStringLiteral(", ")))};
        }
    }

    // On a non-string value, the problem is recorded and `text` is left unchanged, so defaults set
    // elsewhere remain.
    bool readString(const toml::node& node, const char* key, QString& text) {
        if (const auto* value = node.as_string()) {
            text = tomlText(value->get());
            return true;
        }
        problems_ += {placeOf(node.source()),
                      QStringLiteral("Стойността на %1 трябва да е текст в кавички.")
                          .arg(QString::fromLatin1(key)),
                      QStringLiteral("Напишете я така: %1 = \"…\"").arg(QString::fromLatin1(key))};
        return false;
    }

    // The phrase's place is that of its value, so later checks can point at the text itself.
    std::optional<Phrase> readPhrase(const toml::node& node, const char* key) {
        Phrase phrase;
        if (!readString(node, key, phrase.text)) return std::nullopt;
        phrase.place = placeOf(node.source());
        return phrase;
    }

    std::optional<Phrase> requiredPhrase(const toml::table& table, const char* key,
                                         const QString& missing, const QString& fix) {
        // A missing key is reported at the table's own position, since the key has no place of its
        // own.
        if (const toml::node* node = table.get(key)) return readPhrase(*node, key);
        problems_ += {placeOf(table.source()), missing, fix};
        return std::nullopt;
    }

    // An array of texts, or one text.
    QList<Phrase> readPhrases(const toml::node& node, const char* key) {
        QList<Phrase> phrases;
        const toml::array* array = node.as_array();
        if (array == nullptr) {
            if (auto phrase = readPhrase(node, key)) phrases += *phrase;
            return phrases;
        }
        phrases.reserve(static_cast<qsizetype>(array->size()));
        for (const toml::node& element : *array) {
            if (auto phrase = readPhrase(element, key)) phrases += *phrase;
        }
        return phrases;
    }

    void readLayout(const toml::node& node) {
        const toml::table* table = node.as_table();
        if (table == nullptr) {
            problems_ += {placeOf(node.source()),
                          QStringLiteral("layout трябва да е раздел [layout] с пет числа."),
                          QStringLiteral("Вижте примера в описанието на формата или махнете "
                                         "layout: тогава важат размерите по подразбиране.")};
            return;
        }
        checkKeys(*table, layoutKeys, QStringLiteral("[layout]"));
        // Values are gathered in layoutKeys order, which is the order TestFile::layout expects.
        QList<int> layout;
        for (const std::string_view key : layoutKeys) {
            const QString name = tomlText(key);
            const toml::node* value = table->get(key);
            if (value == nullptr) {
                problems_ +=
                    {placeOf(table->source()), QStringLiteral("В [layout] липсва %1.").arg(name),
                     QStringLiteral("Допишете %1 = число в туипове (1440 на инч) или "
                                    "махнете целия раздел [layout].")
                         .arg(name)};
                continue;
            }
            const auto* number = value->as_integer();
            if (number == nullptr || number->get() < 0 || number->get() > maxLayoutTwips) {
                problems_ += {placeOf(value->source()),
                              QStringLiteral("%1 трябва да е цяло число от 0 до %2.")
                                  .arg(name)
                                  .arg(maxLayoutTwips),
                              QStringLiteral("Напишете размера в туипове (1440 на инч), без "
                                             "кавички.")};
                continue;
            }
            layout += static_cast<int>(number->get());
        }
        // The layout is set only when all five values are valid; any missing or bad value leaves
        // the defaults in force.
        if (layout.size() == qsizetype(layoutKeys.size())) test_.layout = layout;
    }

    // The lowest percentage for each of the marks 3 … 6; without them the
    // linear rule gives the marks.
    void readMarks(const toml::node& node) {
        const QString example = QStringLiteral("marks = { 3 = 50, 4 = 63, 5 = 75, 6 = 88 }");
        const toml::table* table = node.as_table();
        if (table == nullptr) {
            problems_ += {placeOf(node.source()),
                          QStringLiteral("marks трябва да дава най-ниския процент за всяка от "
                                         "оценките 3, 4, 5 и 6."),
                          QStringLiteral("Напишете например: %1, или махнете marks: тогава "
                                         "оценката е 2 + 4 × верни ÷ всички.")
                              .arg(example)};
            return;
        }
        checkKeys(*table, markKeys, QStringLiteral("marks"));
        // Indexed by position in markKeys: 4 = 63.5 puts 63.5 in thresholds[1].
        MarkRule::Thresholds thresholds{};
        bool complete = true;
        std::size_t index = 0;
        for (const std::string_view key : markKeys) {
            const QString mark = tomlText(key);
            const toml::node* value = table->get(key);
            const std::optional<double> percent =
                value == nullptr ? std::nullopt : value->value<double>();
            if (value == nullptr) {
                problems_ += {placeOf(table->source()),
                              QStringLiteral("В marks липсва оценка %1.").arg(mark),
                              QStringLiteral("Дайте и четирите оценки, например: %1").arg(example)};
                complete = false;
            } else if (!percent || !(*percent >= 0.0 && *percent <= 100.0)) {
                problems_ += {placeOf(value->source()),
                              QStringLiteral("Най-ниският процент за оценка %1 трябва да е число "
                                             "от 0 до 100.")
                                  .arg(mark),
                              QStringLiteral("Напишете го без кавички и без знака %, например "
                                             "%1 = 63.")
                                  .arg(mark)};
                complete = false;
            } else {
                thresholds[index] = *percent;
            }
            // The index advances even after a problem, so the remaining marks keep their
            // positions.
            ++index;
        }
        if (!complete) return;
        // When withThresholds gives no rule, the problem reported is that the percentages must
        // rise from mark 3 to 6.
        if (const std::optional<MarkRule> rule = MarkRule::withThresholds(thresholds)) {
            test_.markRule = *rule;
            return;
        }
        problems_ += {placeOf(node.source()),
                      QStringLiteral("Процентите в marks трябва да растат: оценка 4 да иска "
                                     "повече от 3, 5 повече от 4, 6 повече от 5."),
                      QStringLiteral("Поправете ги, например: %1").arg(example)};
    }

    void readPairs(const toml::node& node) {
        const toml::array* array = node.as_array();
        // An empty array of pairs is accepted without a problem. Any other value must be an array
        // of tables, so a single inline pair is refused.
        if (array != nullptr && array->empty()) return;
        if (array == nullptr || !array->is_array_of_tables()) {
            problems_ += {placeOf(node.source()),
                          QStringLiteral("Двойките трябва да са раздели [[pair]], всеки с left и "
                                         "right."),
                          QStringLiteral("Започнете всяка двойка с ред [[pair]].")};
            return;
        }
        test_.pairs.reserve(static_cast<qsizetype>(array->size()));
        // Every element is a table, as is_array_of_tables confirmed above.
        for (const toml::node& element : *array)
            readPair(*element.as_table());
    }

    void readPair(const toml::table& table) {
        checkKeys(table, pairKeys, QStringLiteral("[[pair]]"));
        TestPair pair;
        // Both sides are looked up before anything is dropped, so a pair missing both left and
        // right reports two problems.
        std::optional<Phrase> left =
            requiredPhrase(table, "left", QStringLiteral("Двойката няма лява фраза (left)."),
                           QStringLiteral("Допишете left = \"…\" или преместете дясната фраза в "
                                          "[unpaired] right."));
        std::optional<Phrase> right =
            requiredPhrase(table, "right", QStringLiteral("Двойката няма дясна фраза (right)."),
                           QStringLiteral("Допишете right = \"…\" или преместете лявата фраза в "
                                          "[unpaired] left."));
        // Explanation and picture are read even for a pair that is then dropped, so their problems
        // are reported too.
        if (const toml::node* node = table.get("explanation"))
            pair.explanation = readExplanation(*node);
        if (const toml::node* node = table.get("picture")) {
            QString name;
            if (readString(*node, "picture", name)) {
                Outcome<PictureFile, Problem> found = pictures_.find(name, placeOf(node->source()));
                if (found)
                    pair.picture = std::move(*found);
                else
                    problems_ += std::move(found).error();
            }
        }
        // A pair lacking either side is left out of test_.pairs; its problems are already
        // recorded.
        if (!left || !right) return;
        pair.left = std::move(*left);
        pair.right = std::move(*right);
        test_.pairs += std::move(pair);
    }

    // An array of lines, or one text whose lines are the explanation's.
    QStringList readExplanation(const toml::node& node) {
        // One trailing newline is dropped so that a multi-line string ending in a newline gains no
        // empty last line: "a\nb\n" gives a and b.
        if (const auto* text = node.as_string()) {
            QString lines = tomlText(text->get());
            if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
            return lines.split(QLatin1Char('\n'));
        }
        QStringList explanation;
        for (const Phrase& line : readPhrases(node, "explanation"))
            explanation += line.text;
        return explanation;
    }

    // A text, or a phrase with its explanation: { phrase = "…", explanation = "…" }.
    std::optional<UnpairedLeftPhrase> readUnpairedLeft(const toml::node& node) {
        const toml::table* table = node.as_table();
        // Plain text is read as a phrase without explanation; only a table may carry one.
        if (table == nullptr) return readPhrase(node, "left");
        checkKeys(*table, explainedKeys, QStringLiteral("[unpaired] left"));
        std::optional<Phrase> phrase = requiredPhrase(
            *table, "phrase",
            QStringLiteral("Фразата с обяснение в [unpaired] left няма текст (phrase)."),
            QStringLiteral("Напишете я така: { phrase = \"…\", explanation = \"…\" }."));
        // Without its phrase, the whole entry is dropped, and its explanation is not read.
        if (!phrase) return std::nullopt;
        UnpairedLeftPhrase unpaired{std::move(*phrase)};
        if (const toml::node* lines = table->get("explanation"))
            unpaired.explanation = readExplanation(*lines);
        return unpaired;
    }

    void readUnpairedLefts(const toml::node& node) {
        const toml::array* array = node.as_array();
        if (array == nullptr) {
            if (auto phrase = readUnpairedLeft(node)) test_.unpairedLeft += std::move(*phrase);
            return;
        }
        test_.unpairedLeft.reserve(static_cast<qsizetype>(array->size()));
        for (const toml::node& element : *array) {
            if (auto phrase = readUnpairedLeft(element)) test_.unpairedLeft += std::move(*phrase);
        }
    }

    void readUnpairedRights(const toml::node& node) {
        // Reports a table given as a right phrase and tells the caller to skip it; right phrases
        // take no explanation.
        const auto explained = [this](const toml::node& element) {
            if (!element.is_table()) return false;
            problems_ += {placeOf(element.source()),
                          QStringLiteral("Фраза вдясно не може да има обяснение: обясненията "
                                         "са към левите фрази."),
                          QStringLiteral("Напишете дясната фраза само като текст в кавички, а "
                                         "обяснението сложете към лява фраза.")};
            return true;
        };
        if (const toml::array* array = node.as_array()) {
            for (const toml::node& element : *array) {
                if (explained(element)) continue;
                if (auto phrase = readPhrase(element, "right")) test_.unpairedRight += *phrase;
            }
        } else if (!explained(node)) {
            if (auto phrase = readPhrase(node, "right")) test_.unpairedRight += *phrase;
        }
    }

    void readUnpaired(const toml::node& node) {
        const toml::table* table = node.as_table();
        // A value that is not a table is reported once, and neither list is read.
        if (table == nullptr) {
            problems_ += {placeOf(node.source()),
                          QStringLiteral("unpaired трябва да е раздел [unpaired] със списъци left "
                                         "и right."),
                          QStringLiteral("Напишете ред [unpaired], а под него left = [\"…\", "
                                         "\"…\"] или right = [\"…\"].")};
            return;
        }
        checkKeys(*table, unpairedKeys, QStringLiteral("[unpaired]"));
        if (const toml::node* left = table->get("left")) readUnpairedLefts(*left);
        if (const toml::node* right = table->get("right")) readUnpairedRights(*right);
    }

    TestFile test_;
    QList<Problem> problems_;
    PictureFinder pictures_;
};

// The trimmed line must start with the key and then, after optional spaces, '='. A longer key such
// as the key followed by x is refused because x is not '='. Trimming also removes a CR from CRLF
// lines.
bool startsWithVersionKey(QByteArrayView line) {
    line = line.trimmed();
    const QByteArrayView key(ownFormatVersionKey);
    if (!line.startsWith(key)) return false;
    return line.sliced(key.size()).trimmed().startsWith('=');
}

} // namespace

// Every line is tried in turn, so a version line anywhere in the bytes is enough. The final line
// without a newline is checked as well.
bool looksLikeOwnFormat(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        if (startsWithVersionKey(QByteArrayView(bytes).sliced(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// The options are not used; pictures named in the test are looked up through `files`.
ReadResult readOwnFormat(const QByteArray& bytes, const ReadOptions&, const FileLookup& files) {
    return OwnFormatReader(files).read(bytes);
}
