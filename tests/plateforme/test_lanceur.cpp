// The desktop is asked to open a document by the bytes of its stored name.
#include "plateforme/ServicesLinux.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Stands for the desktop: keeps the URLs it is asked to open.
class Bureau : public QObject
{
    Q_OBJECT
public:
    // URLs in the order they were asked to be opened.
    QList<QUrl> urls;
public slots:
    // Its name must match the "ouvrir" string given to setUrlHandler, which invokes it by name.
    void ouvrir(const QUrl& url) { urls << url; }
};
} // namespace

TEST(LanceurLinux, OpensADocumentByItsStoredName)
{
    QTemporaryDir dossier;
    const QByteArray base = QFile::encodeName(dossier.path());
    // The file is created by raw bytes that are not valid UTF-8, as a name stored in an older
    // encoding would be.
    const int fd = ::open((base + "/C01L01-Le\xe7on.pdf").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    QFile(dossier.filePath(QStringLiteral("Présentation.pdf"))).open(QIODevice::WriteOnly);

    Bureau bureau;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &bureau, "ouvrir");
    LanceurLinux lanceur;
    // It is asked for by its Unicode name, yet the URL must carry the bytes stored on disk.
    lanceur.ouvrirDocument(dossier.filePath(QStringLiteral("C01L01-Leçon.pdf")));
    lanceur.ouvrirDocument(dossier.filePath(QStringLiteral("Présentation.pdf")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(bureau.urls.size(), 2);
    const auto octets = [](const QUrl& u) { return QByteArray::fromPercentEncoding(u.toEncoded().mid(7)); };
    EXPECT_TRUE(bureau.urls[0].toEncoded().startsWith("file:///"));
    EXPECT_EQ(octets(bureau.urls[0]), base + "/C01L01-Le\xe7on.pdf");
    // A name stored in UTF-8 comes back as the same UTF-8 bytes.
    EXPECT_EQ(octets(bureau.urls[1]), base + "/Pr\xc3\xa9sentation.pdf");
}

#include "test_lanceur.moc"
