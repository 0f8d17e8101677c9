/*
 * Resolves course paths on a case-sensitive byte file system. A path that does not exist as given
 * is found component by component among directory entries equal to it ignoring case, with each
 * name decoded as UTF-8 or else as Windows-1252. parcourir lists a folder through readdir;
 * resoudre walks the components depth first and backtracks from dead ends. octetsChemin keeps the
 * found bytes for opening, while cheminCours decodes them back into text. Matching, comparing and
 * sorting all fold case through majuscule, so every caller sees the same case rules.
 */
#include "catalogue/CheminCours.h"

#include "app/EtatSession.h"
#include "journal/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <sys/stat.h>

namespace {

char16_t majuscule(char16_t u)
{
    // ASCII is folded directly, and any other unit goes through QChar::toUpper one UTF-16 unit at
    // a time; 'é' (0xE9), for example, becomes 'É'.
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    return QChar::toUpper(u);
}

bool egauxSansCasse(QStringView a, QStringView b)
{
    // Lengths must match, so no folding can change a name's length.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (majuscule(a[i].unicode()) != majuscule(b[i].unicode()))
            return false;
    return true;
}

struct Entree
{
    QString nom;
    QByteArray octets; // the name as stored
    bool fichier = false;
    bool dossier = false;
};

// Lists a folder by its raw byte names: a name that is not UTF-8 (Windows-1252
// from an old CD-ROM or a FAT stick) is read as Windows-1252 rather than lost.
template <typename Visiteur>
void parcourir(const QByteArray& chemin, Visiteur&& visiter)
{
    // An empty path means the current folder. A folder that cannot be opened yields no entries.
    DIR* d = ::opendir(chemin.isEmpty() ? "." : chemin.constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const char* brut = e->d_name;
        if (brut[0] == '.' && (brut[1] == 0 || (brut[1] == '.' && brut[2] == 0)))
            continue;
        const QByteArray octets(brut);
        Entree entree{nomDepuisOctets(octets), octets};
        unsigned char type = e->d_type;
        // When the type is unknown or a link, stat follows the link, so a link to a file counts as
        // a file. A failed stat, such as a broken link, leaves both flags false.
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat s;
            const QByteArray complet = (chemin.isEmpty() ? QByteArray(".") : chemin) + '/' + octets;
            if (::stat(complet.constData(), &s) == 0) {
                entree.fichier = S_ISREG(s.st_mode);
                entree.dossier = S_ISDIR(s.st_mode);
            }
        } else {
            entree.fichier = type == DT_REG;
            entree.dossier = type == DT_DIR;
        }
        // A visitor returning false ends the listing early.
        if (!visiter(entree))
            break;
    }
    ::closedir(d);
}

bool existe(const QByteArray& chemin)
{
    struct stat s;
    return ::stat(chemin.constData(), &s) == 0;
}

bool correspond(QStringView nom, QStringView motif)
{
    // Iterative glob with one backtrack point: linear enough for file names.
    qsizetype n = 0, m = 0, etoile = -1, reprise = 0;
    while (n < nom.size()) {
        if (m < motif.size() && motif[m] == u'*') {
            etoile = m++;
            reprise = n;
        } else if (m < motif.size()
                   && (motif[m] == u'?' || majuscule(motif[m].unicode()) == majuscule(nom[n].unicode()))) {
            ++m;
            ++n;
        } else if (etoile >= 0) {
            m = etoile + 1;
            n = ++reprise;
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == u'*')
        ++m;
    return m == motif.size();
}

} // namespace

bool correspondMotif(QStringView nom, QStringView motif) { return correspond(nom, motif); }

// "abc" sorts before "ABD", and "a" before "AB". "ABC" and "abc" fold alike and are equally long,
// so the exact comparison puts "ABC" first.
bool ordreNoms(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = majuscule(a[i].unicode()), y = majuscule(b[i].unicode());
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

namespace {

QByteArray joindre(const QByteArray& base, const QByteArray& nom)
{
    // An empty base gives a relative path, and a base of "/" gets no second slash.
    if (base.isEmpty())
        return nom;
    return base.endsWith('/') ? base + nom : base + '/' + nom;
}

// Depth first, on the stored bytes: at each component the entry spelt as
// given, then one whose name reads the same once decoded (a Windows-1252
// name), then the others equal to it ignoring case in ordreNoms; a branch
// that cannot reach the end is left for the next one (a medium may hold both
// "anim" and "ANIM").
std::optional<QByteArray> resoudre(const QByteArray& base, const QStringList& parties, qsizetype i)
{
    // The exact spelling is tried first. The scan excludes those bytes so that branch is not tried
    // twice. Ties are broken by putting a decoded name equal to the wanted one first, then
    // following ordreNoms. Any branch that comes back empty gives way to the next candidate.
    if (i == parties.size())
        return base;
    const QString& voulu = parties[i];
    const QByteArray tel = joindre(base, QFile::encodeName(voulu));
    if (existe(tel))
        if (auto r = resoudre(tel, parties, i + 1))
            return r;
    std::vector<std::pair<QString, QByteArray>> variantes;
    parcourir(base, [&](const Entree& e) {
        if (e.octets != QFile::encodeName(voulu) && egauxSansCasse(e.nom, voulu))
            variantes.emplace_back(e.nom, e.octets);
        return true;
    });
    std::stable_sort(variantes.begin(), variantes.end(), [&](const auto& a, const auto& b) {
        const bool exactA = a.first == voulu, exactB = b.first == voulu;
        if (exactA != exactB)
            return exactA;
        return ordreNoms(a.first, b.first);
    });
    for (const auto& v : variantes)
        if (auto r = resoudre(joindre(base, v.second), parties, i + 1))
            return r;
    return std::nullopt;
}

std::optional<QByteArray> resoudre(const QString& chemin)
{
    // A leading slash becomes the base "/". Empty parts are dropped, so "a//b/" resolves like
    // "a/b".
    const QByteArray depart = chemin.startsWith(QLatin1Char('/')) ? QByteArray("/") : QByteArray();
    return resoudre(depart, chemin.split(QLatin1Char('/'), Qt::SkipEmptyParts), 0);
}

// The stored bytes read back component by component: each name decodes on
// its own, a UTF-8 folder may hold a Windows-1252 file.
QString decoderChemin(const QByteArray& octets)
{
    // A leading slash yields an empty first part, and join restores it.
    QStringList parties;
    for (const QByteArray& partie : octets.split('/'))
        parties << nomDepuisOctets(partie);
    return parties.join(QLatin1Char('/'));
}

} // namespace

QString nomDepuisOctets(QByteArrayView octets)
{
    // Any invalid UTF-8 sequence sends the whole name to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString nom = utf8.decode(octets);
    if (!utf8.hasError())
        return nom;
    return decoderWindows1252(octets);
}

QByteArray octetsChemin(const QString& chemin)
{
    const QByteArray tel = QFile::encodeName(chemin);
    // An empty path is returned encoded as it is, without a search.
    if (chemin.isEmpty() || existe(tel))
        return tel;
    return resoudre(chemin).value_or(tel);
}

bool ouvrirFichier(QFile& fichier, const QString& chemin)
{
    // Closing first stops a reused QFile from keeping its previous file.
    fichier.close();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(octetsChemin(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat s;
    // fstat checks the object actually opened rather than the path again. F_SETFL then clears
    // O_NONBLOCK so later reads behave normally. On any failure the descriptor is closed here;
    // once open succeeds, QFile owns it through AutoCloseHandle.
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
        ::close(fd);
        return false;
    }
    if (!fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString cheminCours(const QString& chemin)
{
    // The decoded path may not encode back to the bytes on disk, so callers that open it go
    // through octetsChemin.
    if (chemin.isEmpty() || existe(QFile::encodeName(chemin)))
        return chemin;
    if (const auto octets = resoudre(chemin))
        return decoderChemin(*octets);
    return chemin;
}

QString cheminDansCours(const QString& relatif)
{
    return cheminCours(RacineCours() + QLatin1Char('/') + relatif);
}

QStringList listerFichiers(const QString& dossier, const QString& motif)
{
    QStringList noms;
    parcourir(octetsChemin(dossier), [&](const Entree& e) {
        // Only regular files are kept, folders never, and the names are sorted afterwards with
        // ordreNoms.
        if (e.fichier && correspond(e.nom, motif))
            noms.append(e.nom);
        return true;
    });
    std::sort(noms.begin(), noms.end(), ordreNoms);
    return noms;
}

bool dossierLisible(const QString& chemin)
{
    const QByteArray octets = octetsChemin(chemin);
    struct stat s;
    // Read permission is needed to list entries, and execute permission to reach them.
    return !chemin.isEmpty() && ::stat(octets.constData(), &s) == 0 && S_ISDIR(s.st_mode)
           && ::access(octets.constData(), R_OK | X_OK) == 0;
}

namespace {
QByteArray cheminReel(const QByteArray& octets)
{
    // A path realpath cannot resolve gives an empty array.
    char* reel = ::realpath(octets.constData(), nullptr);
    QByteArray r(reel);
    std::free(reel);
    return r;
}
} // namespace

bool documentDuCours(const QString& chemin, QStringView extension)
{
    const int point = chemin.lastIndexOf(QLatin1Char('.'));
    // The last dot must come after the last slash, so "x.pdf/readme" is refused.
    if (point < 0 || chemin.mid(point + 1).compare(extension, Qt::CaseInsensitive) != 0
        || chemin.indexOf(QLatin1Char('/'), point) >= 0)
        return false;
    const QByteArray octets = octetsChemin(chemin);
    struct stat s;
    if (::stat(octets.constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    const QByteArray racine = cheminReel(octetsChemin(cheminCours(RacineCours())));
    const QByteArray reel = cheminReel(octets);
    // The trailing slash keeps the root itself, or a sibling such as "root2", from passing. A root
    // that cannot be resolved refuses every file.
    return !racine.isEmpty() && reel.startsWith(racine + '/');
}

bool existeFichier(const QString& dossier, const QString& motif)
{
    bool trouve = false;
    parcourir(octetsChemin(dossier), [&](const Entree& e) {
        // The visitor keeps going only while nothing has matched.
        trouve = e.fichier && correspond(e.nom, motif);
        return !trouve;
    });
    return trouve;
}
