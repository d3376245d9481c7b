// Reading a test and its pictures before anything is shown: a picture is a
// regular file of the test's own folder, and the pictures of a test are
// decoded once, within a budget. No widget is needed.
#include "fixtures/pictures.h"

#include "appcore/problemstext.h"
#include "appcore/testopening.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// What opening the test in `path` finds wrong, as --check and taking the
// test find it: the file first, then its pictures.
QList<Problem> problemsOpening(const QString& path) {
    const ReadResult read = readTestAt(path, {});
    if (!read) return read.error();
    const DecodedPictures pictures = decodePictures(read->test, checkScreen);
    return pictures ? QList<Problem>{} : pictures.error();
}

// A test of one pair whose picture is `picture`, written as `name` in
// `folder`; the picture's name stands at line 5, column 11.
QString testNaming(const QTemporaryDir& folder, const QString& name, const QString& picture) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ziven_format = 1\n[[pair]]\nleft = \"a\"\nright = \"b\"\npicture = \"" +
               picture.toUtf8() + "\"\n");
    return file.fileName();
}

TEST(Opening, APictureIsARegularSelfContainedFileOfTheTestsFolder) {
    QTemporaryDir outside;
    const QString outsidePng = outside.filePath(QStringLiteral("outside.png"));
    QImage small(50, 40, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(outsidePng));

    QTemporaryDir test;
    const QDir folder(test.path());
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto link = [&folder](const char* target, const char* name) {
        EXPECT_TRUE(
            QFile::link(QString::fromUtf8(target), folder.filePath(QString::fromUtf8(name))));
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.png"))), 0600), 0);
    folder.mkdir(QStringLiteral("folder.png"));
    link("/dev/zero", "zero.png");
    link("/proc/self/pagemap", "pagemap.png");
    link("/proc/self/environ", "environ.png");
    QFile huge(folder.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("\x89PNG\r\n\x1A\n");
    ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));
    huge.close();
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' "
                           "xmlns:xlink='http://www.w3.org/1999/xlink' width='60' height='40'>";
    write("absolute.svg",
          svg + "<image xlink:href='" + outsidePng.toUtf8() + "' width='50' height='40'/></svg>");
    write("up.svg", svg + "<image href='../outside.png' width='50' height='40'/></svg>");
    write("file.svg", svg + "<image href=' file://" + outsidePng.toUtf8() + "'/></svg>");
    write("entity.svg", "<?xml version='1.0'?>\n<!DOCTYPE svg [<!ENTITY e SYSTEM "
                        "'/etc/hostname'>]>\n" +
                            svg + "<text>&e;</text></svg>");
    write("style.svg",
          "<?xml-stylesheet type='text/css' href='/tmp/style.css'?>\n" + svg + "</svg>");
    write("broken.svg", svg + "<g></svg>");

    const struct {
        QString picture;
        QString says;
    } cases[] = {
        {QStringLiteral("pipe.png"), QStringLiteral("„pipe.png“ не е файл с картинка")},
        {QStringLiteral("folder.png"), QStringLiteral("„folder.png“ не е файл с картинка")},
        {QStringLiteral("zero.png"), QStringLiteral("„zero.png“ не е файл с картинка")},
        {QStringLiteral("pagemap.png"), QStringLiteral("„pagemap.png“ не е файл с картинка")},
        {QStringLiteral("environ.png"), QStringLiteral("„environ.png“ не е файл с картинка")},
        {QStringLiteral("huge.png"), QStringLiteral("„huge.png“ е по-голям от 16 MiB")},
        {QStringLiteral("../outside.png"), QStringLiteral("извън папката на теста")},
        {outsidePng, QStringLiteral("извън папката на теста")},
        {QStringLiteral("absolute.svg"),
         QStringLiteral("(SVG) сочи „%1“ извън себе си").arg(outsidePng)},
        {QStringLiteral("up.svg"), QStringLiteral("(SVG) сочи „../outside.png“ извън себе си")},
        {QStringLiteral("file.svg"), QStringLiteral("(SVG) сочи „file://")},
        {QStringLiteral("entity.svg"), QStringLiteral("взима „/etc/hostname“ от друг файл")},
        {QStringLiteral("style.svg"), QStringLiteral("(xml-stylesheet)")},
        {QStringLiteral("broken.svg"), QStringLiteral("(SVG) не е правилен XML: грешка на ред 1")},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        const QString name = QStringLiteral("case%1.ziven").arg(++number);
        const QList<Problem> problems = problemsOpening(testNaming(test, name, c.picture));
        ASSERT_EQ(problems.size(), 1);
        const QString text = problemsText(problems, name);
        EXPECT_TRUE(text.startsWith(name + QStringLiteral(":5:11: "))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_FALSE(problems[0].fix.isEmpty());
    }

    // A link in the folder may lead anywhere a regular file is; an SVG may
    // use its own parts and data written in it.
    link(outsidePng.toUtf8().constData(), "linked.png");
    write("own.svg", svg + "<defs><circle id='c' r='5'/></defs><use xlink:href='#c'/>" +
                         "<image width='50' height='40' xlink:href='data:image/png;base64," +
                         fixtures::encoded(small, "PNG").toBase64() + "'/></svg>");
    for (const char* picture : {"linked.png", "own.svg"}) {
        SCOPED_TRACE(picture);
        const QList<Problem> problems = problemsOpening(
            testNaming(test, QStringLiteral("good.ziven"), QString::fromUtf8(picture)));
        EXPECT_TRUE(problems.isEmpty()) << problemsText(problems, {}).toStdString();
    }
}

TEST(Opening, PicturesAreDecodedOnceWithinTheTestsBudget) {
    const auto pairsWith = [](const QList<QByteArray>& pictures) {
        TestFile test;
        for (qsizetype k = 0; k < pictures.size(); ++k) {
            const QString name = QStringLiteral("p%1").arg(k);
            test.pairs.append({{name, {int(k) + 1, 1, {}}},
                               {name, {}},
                               {},
                               PictureFile{name, pictures[k], {int(k) + 1, 11, {}}}});
        }
        return test;
    };
    const QSize screen(1280, 1024);
    QImage mono(6000, 6000, QImage::Format_Mono);
    mono.fill(0);
    const QByteArray black = fixtures::encoded(mono, "PNG");
    mono.fill(1);
    const QByteArray white = fixtures::encoded(mono, "PNG");

    // Two pictures of 6000 x 6000 need 275 MiB decoded; they are refused
    // from their headers, before either is decoded.
    const DecodedPictures refused = decodePictures(pairsWith({black, white}), screen);
    ASSERT_FALSE(refused.has_value());
    ASSERT_EQ(refused.error().size(), 1);
    EXPECT_EQ(
        refused.error()[0].what,
        QStringLiteral("Картините на теста (2 различни) заемат заедно 275 MiB в паметта, "
                       "а могат най-много 256 MiB (с 19 MiB повече). Най-големите: „p0“ (6000 × "
                       "6000 точки, 138 MiB), „p1“ (6000 × 6000 точки, 138 MiB)."));
    EXPECT_EQ(refused.error()[0].place, (SourcePlace{1, 11, {}}));

    // One of them named by thirty pairs is decoded once, kept as large as
    // the screen shows it; a JPEG and an SVG that large are decoded that
    // small straight away, so all four fit the budget.
    QImage grey(6000, 6000, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='7000' "
                           "height='7000'><rect width='7000' height='7000'/></svg>";
    const QList<QByteArray> pictures =
        QList<QByteArray>(30, black) + QList<QByteArray>{fixtures::encoded(grey, "JPEG"), svg};
    const DecodedPictures decoded = decodePictures(pairsWith(pictures), screen);
    ASSERT_TRUE(decoded.has_value()) << problemsText(decoded.error(), {}).toStdString();
    const QList<QImage>& images = *decoded;
    const QSize shown = images[0].size();
    EXPECT_LE(shown.width(), screen.width());
    EXPECT_LE(shown.height(), screen.height());
    EXPECT_EQ(shown.width(), shown.height());
    for (qsizetype k = 1; k < 30; ++k)
        EXPECT_EQ(images[k].cacheKey(), images[0].cacheKey()) << k;
    EXPECT_EQ(images[30].size(), shown);
    EXPECT_EQ(images[31].size(), shown);
}

} // namespace
