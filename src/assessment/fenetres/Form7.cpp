/*
 * Runs one launch of test n (1 to 4, taken from etat().numeroTest at construction) and records its
 * outcome. The start zone calls demarrerProgrammeTest, which deletes any old Notest.ini, writes
 * the two exchange files and starts Test.exe; only on success does it set flag 5 + n in
 * epreuveFaite. The close zone calls Form_Unload, which reads the score into note 5 + n if that
 * flag is set. It then has the table update and save the results, and the window is unloaded.
 */
#include "assessment/fenetres/Form7.h"

#include "app/EtatSession.h"
#include "app/FichierTexte.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "assessment/DispositionEpreuves.h"
#include "assessment/EchangeTest.h"
#include "assessment/FichiersEpreuves.h"
#include "assessment/fenetres/TableauResultats.h"
#include "catalogue/CheminCours.h"
#include "plateforme/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
// Packed as &HBBGGRR, so this is pure red.
constexpr int rouge = 0x0000FF;

bool echec(const QString& raison)
{
    // Always false, so callers return its result as the failure.
    afficherMessage(1, QStringLiteral("Le programme de test n'a pas pu être démarré :\r") + raison + QLatin1Char('.'),
                    1, QStringLiteral(" Test"));
    return false;
}
} // namespace

Form7::Form7(TableauResultats& tableau, QWidget* parent) : FenetreEpreuve(parent), tableau_(tableau)
{
    setWindowTitle(QStringLiteral("Test"));
    QPalette noire = palette();
    noire.setColor(QPalette::Window, Qt::black);
    setPalette(noire);
    // Design size in twips, at 15 twips per pixel.
    setFixedSize(form7::largeur / 15, form7::hauteur / 15);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());

    Label2 = etiquetteEpreuve(this, form7::titre, policeArial(12, true), rouge);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(false);

    // Keyboard order: start, then close.
    const std::array<const ZoneTwips*, 2> places{&form7::fermer, &form7::demarrer};
    // Start (index 1) is made first so that Tab reaches it before close (index 0). places is
    // indexed by the zone's index.
    for (int i : {1, 0}) {
        auto* z = new ZoneEpreuve(this, i);
        placer(z, *places[size_t(i)]);
        z->setCursor(pointeurMain());
        z->setToolTip(i == 1 ? QStringLiteral("Lancer le test") : QStringLiteral("Fermer"));
        // A border while the zone is held down, like a pressed button.
        connect(z, &ZoneCliquable::appuye, z, [z](int, Qt::MouseButton) { z->setBordure(true); });
        connect(z, &ZoneCliquable::relache, z, [z](int, Qt::MouseButton) { z->setBordure(false); });
        connect(z, &ZoneCliquable::clic, this, &Form7::Label1_Click);
        connect(z, &ZoneCliquable::survol, this, &Form7::Label1_MouseMove);
        Label1[size_t(i)] = z;
    }
    Form_Load();
}

Form7::~Form7() = default;

void Form7::Form_Load()
{
    n_ = etat().numeroTest;
    pointeurDefaut();
    // n_ is fixed here; a later change to etat().numeroTest does not reach this window.
    Label2->setText(QStringLiteral("LANCEMENT DU TEST N°%1").arg(n_));
}

void Form7::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap fond = imageProgramme(QStringLiteral("lancetest.jpg"));
    if (fond.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(rect(), fond);
}

void Form7::Label1_Click(int index)
{
    auto& e = etat();
    // Tests 1 to 4 use flags 6 to 9, after the five questionnaires: test 2 gives 7.
    const size_t drapeau = size_t(5 + n_);
    if (index == 0) {
        // Close works at any time. Form_Unload reads no score unless the program was started.
        Form_Unload();
        decharger();
        return;
    }
    // An out-of-range test, or one already started, does nothing, so the program runs at most once
    // per flag.
    if (index != 1 || n_ < 1 || n_ > 4 || e.epreuveFaite[drapeau] == 1)
        return;
    // The test counts as done only once its program has really started.
    if (demarrerProgrammeTest())
        e.epreuveFaite[drapeau] = 1;
}

bool Form7::demarrerProgrammeTest()
{
    // With no launcher the lookup returns an empty path, and preparerDemarrageTest decides whether
    // the start is possible.
    const DemarrageTest d = preparerDemarrageTest(
        RacineCours(), cheminDansCours(QStringLiteral("Tests/Test.exe")),
        [](const QString& nom) { return services().lanceur ? services().lanceur->trouverProgramme(nom) : QString(); });
    if (!d.possible)
        return echec(d.raison);

    // A score left by an earlier test must not be taken for this one's.
    const QString temporaire = dossierTemporaire();
    const QString notest = cheminNotestIni(temporaire);
    // A missing file is fine; only a file that cannot be removed stops the start.
    if (QFileInfo::exists(notest) && !QFile::remove(notest))
        return echec(QStringLiteral("l'ancienne note ") + notest + QStringLiteral(" ne peut pas être effacée"));

    // The subject shown in the main window, or empty when it has none.
    const QString titre = tableau_.principale().sujetAffiche ? tableau_.principale().sujetAffiche->text() : QString();
    const std::array<std::pair<QString, QByteArray>, 2> echanges{
        {{cheminTestIni(temporaire), contenuTestIni(n_, titre)}, {cheminTitreIni(temporaire), contenuTitreIni(titre)}}};
    for (const auto& [chemin, contenu] : echanges) {
        const ResultatEnregistrement r = services().fichiers->remplacer(chemin, contenu);
        if (!r)
            return echec(QStringLiteral("le fichier ") + chemin + QStringLiteral(" ne peut pas être écrit (")
                         + r.erreur + QLatin1Char(')'));
    }
    // The program starts only now, with both files written; each earlier failure returns before
    // this.
    if (!services().lanceur->demarrer(d.programme, d.arguments, d.dossier))
        return echec(QStringLiteral("le système a refusé de le démarrer"));
    return true;
}

void Form7::Label1_MouseMove(int)
{
    // Once the test has been started, hovering disables the start zone.
    if (n_ >= 1 && n_ <= 4 && etat().epreuveFaite[size_t(5 + n_)] == 1)
        Label1[1]->setEnabled(false);
}

void Form7::Form_Unload()
{
    auto& e = etat();
    if (n_ < 1 || n_ > 4 || e.epreuveFaite[size_t(5 + n_)] == 0)
        return;
    // Only the first line is read. When no number leads it, the note keeps its old value, but the
    // table is still updated and saved.
    const QString ligne = lirePremieresLignes(cheminNotestIni(dossierTemporaire()), 1).value(0);
    if (const auto note = nombreEnTete(ligne))
        e.TableauNotes.note(5 + n_) = *note;
    tableau_.apresTest(n_);
    tableau_.enregistrerResultats();
}
