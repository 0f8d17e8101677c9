/*
 * Runs the journal screen: it shows the report, the score labels and the learner's identity, and
 * offers open, save, print, mail, full-screen, reset and a list of saved journals. Its buttons are
 * transparent ZoneCliquable areas over the background picture, placed from the twips in
 * DispositionJournal. The constructor builds the widgets and calls Form_Load, which fills them and
 * stops the main window's Timer3; Form_Unload restarts it once, from done() or the destructor.
 * Opening runs rouvrir, lirelerapport, continuersession and afficherapport. Saving runs
 * proposerNom, the save dialog and enregistrerapport, and restores the previous path on cancel or
 * failure.
 */
#include "journal/fenetres/Form6.h"

#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "app/FichierTexte.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "journal/DispositionJournal.h"
#include "journal/Enregistreur.h"
#include "journal/ListeJournaux.h"
#include "journal/RapportJournal.h"
#include "journal/TextesJournal.h"
#include "journal/fenetres/Form4.h"
#include "journal/fenetres/SessionJournal.h"
#include "journal/fenetres/mail.h"
#include "plateforme/Horloge.h"
#include "plateforme/Impression.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace {
// Transparent so the button drawn in the background picture shows through its zone.
const QString styleZone = QStringLiteral("background: transparent;");

QLabel* etiquette(QWidget* parent, const QFont& police, const QString& style)
{
    auto* l = new QLabel(parent);
    l->setFont(police);
    l->setStyleSheet(style);
    // Clicks pass through these labels to the zones and the report beneath them.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

Form6::Form6(Form1& principal, QWidget* parent) : QDialog(parent), principal_(principal)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    // Twips divided by 15 give pixels, so 15360 × 11520 becomes 1024 × 768.
    setFixedSize(form6::largeur / 15, form6::hauteur / 15);
    setWindowTitle(QStringLiteral("Journal de formation"));
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(gris);

    Text2 = new QPlainTextEdit(this);
    placer(Text2, form6::rapport);
    Text2->setReadOnly(true);
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text2->setFont(policeArial(8.25));
    Text2->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #404040; color: #FFFFC0; }"));
    // Only the viewport receives mouse events, so the filter goes there to catch a click release.
    Text2->viewport()->installEventFilter(this);

    // Text1 is indexed 1..3 (nom, prénom, lieu) to match form6::identite, and slot 0 stays null.
    // Only the name field is bold.
    for (int i = 1; i <= 3; ++i) {
        auto* t = new QLineEdit(this);
        placer(t, form6::identite[size_t(i)]);
        t->setFont(policeArial(8.25, i == 1));
        t->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; color: #FF0000; }"));
        t->installEventFilter(this);
        // textEdited fires on user edits but not on setText, so setting the filtered text below
        // does not re-enter this lambda.
        connect(t, &QLineEdit::textEdited, this, [this, t, i](const QString& texte) {
            // The filter acts on whatever is typed or pasted.
            const QString filtre = filtrerSaisie(texte);
            if (filtre != texte) {
                // The filter replaces characters one for one, so the saved cursor position is
                // still valid after setText moved the cursor to the end.
                const int curseur = t->cursorPosition();
                t->setText(filtre);
                t->setCursorPosition(curseur);
            }
            Text1_Change(i);
        });
        Text1[size_t(i)] = t;
    }

    for (int i = 0; i < 10; ++i) {
        // Index 5 is the average, larger and yellow; the other nine labels hold the scores.
        QLabel* l = i == 5 ? etiquette(this, policeArial(14.25), QStringLiteral("color: #FFFF00; background: transparent;"))
                           : etiquette(this, policeArial(9.75, true), QStringLiteral("color: #FFFFFF; background: transparent;"));
        l->move(form6::notesX[size_t(i)] / 15, form6::notesY[size_t(i)] / 15);
        Label5[size_t(i)] = l;
    }

    // A zone with index -1 is not a Label1 entry. It passes 0 to the constructor, and its click is
    // connected by a lambda below.
    struct Zone
    {
        ZoneCliquable** place;
        int index;
        ZoneTwips ou;
        const char* bulle;
    };
    const Zone zones[] = {
        {&Label1[3], 3, form6::retour, "Retour vers l'écran principal"},
        {&Label1[0], 0, form6::ouvrir, "Ouvre un journal déjà enregistré"},
        {&Label1[2], 2, form6::enregistrer, "Enregistrer le journal affiché dans la fenêtre ci-dessus."},
        {&Label1[6], 6, form6::pleinEcran, "Le journal en plein écran."},
        {&Label7, -1, form6::courriel, "Envoyez votre journal de formation par e-mail"},
        {&Label4, -1, form6::imprimante, "Permet de choisir votre imprimante"},
        {&Label1[4], 4, form6::imprimer, "Imprime le rapport ci-dessus."},
        {&Label2, -1, form6::annulerSession, "Annule toutes les actions de formation de cette session."},
        {&Label1[5], 5, form6::afficherListe, "Affiche la liste des journaux déjà enregistrés."},
        {&Label6, -1, form6::effacerListe, "Pour effacer la liste de tous les fichiers enregistrés."},
    };
    for (const Zone& z : zones) {
        auto* b = new ZoneCliquable(this, std::max(0, z.index));
        placer(b, z.ou);
        b->setToolTip(QString::fromUtf8(z.bulle));
        b->setCursor(pointeurMain());
        b->setStyleSheet(styleZone);
        // The border shows only while the zone is held down.
        connect(b, &ZoneCliquable::appuye, b, [b] { b->setBordure(true); });
        connect(b, &ZoneCliquable::relache, b, [b] { b->setBordure(false); });
        *z.place = b;
    }
    // Label1(1) has no zone. Each of the others passes its own index to Label1_Click, which
    // chooses the action from it.
    for (int i : {0, 2, 3, 4, 5, 6}) {
        connect(Label1[size_t(i)], &ZoneCliquable::clic, this, &Form6::Label1_Click);
        connect(Label1[size_t(i)], &ZoneCliquable::survol, this, &Form6::Label1_MouseMove);
    }
    connect(Label2, &ZoneCliquable::clic, this, [this] { Label2_Click(); });
    connect(Label4, &ZoneCliquable::clic, this, [this] { Label4_Click(); });
    connect(Label6, &ZoneCliquable::clic, this, [this] { Label6_Click(); });
    connect(Label7, &ZoneCliquable::clic, this, [this] { Label7_Click(); });

    Check1 = new QCheckBox(QStringLiteral("Enregistrement automatique toutes les 30 s."), this);
    placer(Check1, form6::sauvegardeAuto);
    Check1->setFont(policeArial(8.25, true));
    // The indicator is styled too: a style sheet on the box alone would leave it unseen on black.
    Check1->setStyleSheet(QStringLiteral("QCheckBox { color: #FFFF00; background: #000000; spacing: 5px; }"
                                         "QCheckBox::indicator { width: 10px; height: 10px; border: 1px solid #C0C0C0;"
                                         " background: #FFFFFF; }"
                                         "QCheckBox::indicator:checked { background: #E0A030; border: 2px solid #FFFFFF; }"));
    // Widened to at least its size hint so the text is not cut off by the twips width.
    Check1->resize(std::max(Check1->width(), Check1->sizeHint().width()), Check1->height());
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    Label8 = etiquette(this, policeArial(8.25, true), QStringLiteral("color: #FFFF00; background: transparent;"));
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = etiquette(this, policeArial(9, true), QStringLiteral("color: #FFFFFF; background: transparent;"));
    placer(Label3, form6::chemin);
    Label3->setAlignment(Qt::AlignCenter);

    auto* titreListe = etiquette(this, policeArial(8.25, true), QStringLiteral("color: #FFFFFF; background: transparent;"));
    placer(titreListe, form6::titreListe);
    titreListe->setText(QStringLiteral("Journaux déjà enregistrés (double-clic pour rouvrir) :"));
    List1 = new QListWidget(this);
    placer(List1, form6::liste);
    List1->setFont(policeArial(9.75));
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    // Centred on the primary screen. Without one, the window keeps its default position.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
    // Called last, because Form_Load fills widgets created above.
    Form_Load();
}

// Covers a window destroyed without going through done. decharge_ keeps Timer3 from being started
// twice.
Form6::~Form6() { Form_Unload(); }

void Form6::Form_Load()
{
    auto& e = etat();
    // Closes whatever the sound service is playing before the click sound.
    if (auto* son = services().son.get())
        son->commandeMCI(QStringLiteral("close"), QString());
    jouerClic();
    // Any non-zero sauvegardeAuto counts as checked.
    Check1->setChecked(e.sauvegardeAuto != 0);
    afficherapport();
    lirelisterapport();
    // The running line's duration so far, saved with the journal; the report
    // shown keeps the value it had.
    if (e.nombreEtapes >= 1 && e.nombreEtapes <= e.parcours.dernierIndex())
        e.parcours.duree[size_t(e.nombreEtapes)] = dureeEtape(e.debutEtapeCourante, horloge().maintenant());
    // Timer3 stays stopped while this window is open, and Form_Unload restarts it.
    principal_.Timer3.stop();
}

void Form6::done(int resultat)
{
    // accept and reject end here, so leaving through either restarts Timer3.
    Form_Unload();
    QDialog::done(resultat);
}

void Form6::Form_Unload()
{
    if (decharge_)
        return;
    decharge_ = true;
    principal_.Timer3.start();
}

void Form6::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The window is filled with plain grey when the picture cannot be loaded.
    const QPixmap fond = imageProgramme(QStringLiteral("fond rapport.jpg"));
    if (fond.isNull())
        p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    else
        p.drawPixmap(rect(), fond);
}

bool Form6::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == Text2->viewport() && evenement->type() == QEvent::MouseButtonRelease) {
        Text2_Click();
        // The release is not consumed, so the text still handles it (selection) before the
        // full-screen view opens.
        return false;
    }
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* t = Text1[size_t(i)];
        if (objet != t)
            continue;
        // A double-click selects the whole field and is consumed. Entering or leaving the field
        // puts the cursor at the start, so a long value shows its beginning.
        switch (evenement->type()) {
        case QEvent::MouseButtonDblClick:
            t->selectAll();
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            t->setCursorPosition(0);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void Form6::afficherapport()
{
    pointeurSablier();
    const auto& e = etat();
    const auto etiquettes = etiquettesNotes(e);
    for (int i = 0; i < 10; ++i) {
        QLabel* l = Label5[size_t(i)];
        l->setText(etiquettes[size_t(i)]);
        l->adjustSize();
        // The average is right-aligned on droiteMoyenne: 7395 / 15 = 493, so a label 80 pixels
        // wide goes to x = 413.
        if (i == 5)
            l->move(form6::droiteMoyenne / 15 - l->width(), l->y());
    }
    // Built with the current time, so every refresh shows a new date and hour.
    Text2->setPlainText(texteRapport(e, vueCours(principal_), horloge().maintenant()));
    Text1[1]->setText(e.apprenant.nom);
    Text1[2]->setText(e.apprenant.prenom);
    Text1[3]->setText(e.apprenant.lieu);
    Label3->setText(e.fichierJournal);
    pointeurDefaut();
}

void Form6::afficherDate(const QString& chemin)
{
    // The colours are reset because List1_Click turns this label red for a missing file.
    Label8->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
    const QString date = dateFichier(chemin);
    Label8->setText(date.isEmpty() ? QString() : QStringLiteral("Du ") + date);
    Label8->adjustSize();
    // Right-aligned on 15150 / 15 = 1010 pixels, 105 / 15 = 7 pixels from the top.
    Label8->move(form6::droiteDate / 15 - Label8->width(), form6::hautDate / 15);
}

ResultatEnregistrement Form6::enregistrerapport()
{
    auto& e = etat();
    // The date is refreshed only for a file that already exists; for a new path the label keeps
    // its text.
    if (QFileInfo::exists(e.fichierJournal))
        afficherDate(e.fichierJournal);
    Label3->setText(e.fichierJournal);
    for (int i = 1; i <= 3; ++i)
        Text1[size_t(i)]->setText(Text1[size_t(i)]->text().trimmed());
    e.apprenant = {Text1[1]->text(), Text1[2]->text(), Text1[3]->text()};
    return ecrireJournal(principal_);
}

// The global qualifier calls the free function of the same name rather than this member.
void Form6::continuersession() { ::continuersession(etat(), horloge().maintenant()); }

void Form6::lirelerapport()
{
    auto& e = etat();
    // lectureAnnulee tells rouvrir whether the session was replaced, and each early return below
    // sets it to VRAI.
    lectureAnnulee = FAUX;
    const auto lignes = lireLignesTexte(e.fichierJournal);
    if (!lignes || lignes->isEmpty()) {
        afficherMessage(1, QStringLiteral("Ce journal ne peut pas être lu :\r") + QFileInfo(e.fichierJournal).fileName(), 1,
                        QStringLiteral(" Journal illisible"));
        lectureAnnulee = VRAI;
        return;
    }
    const VueCours vue = vueCours(principal_);
    const QString cours = ligneCours(vue);
    if (lignes->first() != cours) {
        afficherMessage(2,
                        QStringLiteral("Ce journal n'est pas issu d'une formation sur \r") + vue.sujet + QLatin1Char(' ')
                            + vue.intitule + QStringLiteral("\rIl concerne la formation sur \r") + lignes->first(),
                        1, QStringLiteral(" Conflit"));
        lectureAnnulee = VRAI;
        return;
    }
    // The whole file is checked before the session is touched.
    LectureJournal lu = lireFichierJournal(*lignes);
    if (!lu.journal) {
        afficherMessage(1,
                        QStringLiteral("Ce journal est incomplet ou endommagé : ") + lu.erreur
                            + QStringLiteral(".\rLe journal actuel est conservé."),
                        1, QStringLiteral(" Journal illisible"));
        lectureAnnulee = VRAI;
        return;
    }
    // With more than two steps the learner must confirm the loss, and only the answer "Annuler"
    // cancels.
    if (e.nombreEtapes > 2
        && demanderMessage(3,
                           QStringLiteral("Vous avez déjà visualisé quelques leçons de l'application.\rDès l'ouverture "
                                          "d'un autre journal \rle journal actuel sera effacé"),
                           0, QStringLiteral(" Quitter"))
               == QLatin1String("Annuler")) {
        lectureAnnulee = VRAI;
        return;
    }
    // The session is emptied only now, after every check has passed, and is then filled from the
    // journal just read.
    annulerapportencours();
    pointeurSablier();
    JournalLu& j = *lu.journal;
    e.apprenant = j.apprenant;
    e.nombreEtapes = j.nombreEtapes;
    e.parcours = std::move(j.parcours);
    ArbreLecons& arbre = *principal_.treeview1;
    // The tree is hidden while lessons are marked and shown again only if it was visible before.
    const bool visible = arbre.isVisible();
    arbre.hide();
    marquerLeconsVues(arbre, e.parcours, e.nombreEtapes);
    if (visible)
        arbre.show();
    e.TableauNotes = j.notes;
    e.epreuveFaite = j.epreuveFaite;
    Text1[1]->setText(e.apprenant.nom);
    Text1[2]->setText(e.apprenant.prenom);
    Text1[3]->setText(e.apprenant.lieu);
    afficherTableauResultats(principal_, e);
    annoterEpreuves(arbre, e);
    pointeurDefaut();
}

// Clears the scores, steps, tree marks and results, and stops the main window's activity. The
// journal path and the identity are left for the caller to handle.
void Form6::annulerapportencours()
{
    auto& e = etat();
    e.epreuveFaite.fill(0);
    e.TableauNotes = Notes{};
    e.nombreEtapes = 0;
    e.parcours.redimensionner(0);
    retablirArbre(*principal_.treeview1);
    viderTableauResultats(principal_);
    principal_.toutStopper();
}

void Form6::lirelisterapport()
{
    List1->clear();
    // List2 keeps the full paths and List1 shows their file names in the same order, so a row
    // number indexes List2.
    List2 = lireJournauxListes();
    for (const QString& chemin : List2)
        List1->addItem(QFileInfo(chemin).fileName());
}

// Hovering any Label1 zone shows the current journal's path and date again, replacing what a list
// click displayed.
void Form6::Label1_MouseMove(int)
{
    const auto& e = etat();
    afficherDate(e.fichierJournal);
    Label3->setText(e.fichierJournal);
}

void Form6::Label1_Click(int index)
{
    jouerClic();
    switch (index) {
    case 0:
        ouvrir();
        break;
    case 2:
        enregistrer();
        break;
    case 3:
        // Return stores the check box's state before closing.
        etat().sauvegardeAuto = Check1->isChecked() ? VRAI : FAUX;
        accept();
        break;
    case 4:
        imprimer();
        break;
    case 5:
        lirelisterapport();
        List1->setFocus();
        break;
    case 6:
        pleinEcran();
        break;
    default:
        break;
    }
}

bool Form6::rouvrir(const QString& chemin)
{
    auto& e = etat();
    // When there is a previous journal, its companion file (the path ending in "tmp") is deleted
    // before the new file is read.
    const QString precedent = e.fichierJournal;
    if (!precedent.isEmpty())
        QFile::remove(cheminCompagnon(precedent, QStringLiteral("tmp")));
    e.fichierJournal = chemin;
    lirelerapport();
    // Only a successful read continues the session and refreshes the screen. The result tells
    // List1_DblClick whether to close the window.
    if (lectureAnnulee == FAUX) {
        continuersession();
        afficherapport();
        return true;
    }
    // The current journal stays as it was, its file with it.
    e.fichierJournal = precedent;
    Label3->setText(precedent);
    afficherDate(precedent);
    return false;
}

void Form6::ouvrir()
{
    Label8->clear();
    const QString choisi = services().dialogues->fichierAOuvrir(
        this, QStringLiteral("Ouvrir un rapport"), dossierJournaux(etat().fichierJournal), QStringLiteral("*.rap"));
    // An empty choice means the dialog was cancelled.
    if (choisi.isEmpty())
        return;
    Label3->setText(QFileInfo(choisi).fileName());
    afficherDate(choisi);
    rouvrir(choisi);
}

void Form6::proposerNom()
{
    auto& e = etat();
    // A path the learner already chose is kept; only an empty path or one built from placeholders
    // is replaced.
    if (!nomJournalARefaire(e.fichierJournal))
        return;
    const VueCours vue = vueCours(principal_);
    // The new name goes into the folder that dossierJournaux gives for the current path.
    e.fichierJournal = dossierJournaux(e.fichierJournal) + QLatin1Char('/')
                       + nomJournalParDefaut(e.apprenant, vue.sujet, vue.intitule);
}

void Form6::enregistrer()
{
    auto& e = etat();
    // The untrimmed fields are compared, so only the exact placeholders block the save.
    if (Text1[1]->text() == nomParDefaut || Text1[2]->text() == prenomParDefaut || Text1[3]->text() == lieuParDefaut) {
        boiteSysteme(QStringLiteral("Remplissez d'abord vos Nom, prénom et Classe/groupe..."));
        return;
    }
    e.apprenant = {Text1[1]->text().trimmed(), Text1[2]->text().trimmed(), Text1[3]->text().trimmed()};
    // Kept so that a cancelled dialog or a failed write leaves the journal's path unchanged.
    const QString precedent = e.fichierJournal;
    proposerNom();
    QString choisi = services().dialogues->fichierAEnregistrer(this, QStringLiteral("Enregistrer un rapport (*.rap)"),
                                                               e.fichierJournal, QStringLiteral("fichiers (*.rap)"));
    if (choisi.isEmpty()) {
        e.fichierJournal = precedent;
        return;
    }
    // A name typed without the extension gets it, so "journal" becomes "journal.rap".
    if (!choisi.endsWith(QLatin1String(".rap")))
        choisi += QStringLiteral(".rap");
    e.fichierJournal = choisi;
    const ResultatEnregistrement r = enregistrerapport();
    if (!r) {
        // Nothing was written there: the journal keeps the file it had.
        e.fichierJournal = precedent;
        afficherapport();
        afficherMessage(1, QStringLiteral("Le journal n'a pas pu être enregistré : ") + r.erreur + QLatin1Char('.'), 1,
                        QStringLiteral(" Enregistrement"));
        return;
    }
    // After a successful save the report and the list are refreshed before the window closes.
    afficherapport();
    lirelisterapport();
    accept();
}

void Form6::pleinEcran()
{
    // The name is proposed and the report rebuilt first, so the text handed to Form4 carries the
    // current path.
    proposerNom();
    afficherapport();
    // Form4 shows its text only when modeVueJournal is 1.
    etat().modeVueJournal = 1;
    Form4 vue(Text2->toPlainText());
    executerModal(vue);
}

void Form6::Text2_Click()
{
    // A click in the report opens the full-screen view; one already open closes first.
    for (auto* ouverte : QApplication::topLevelWidgets())
        if (auto* f4 = qobject_cast<Form4*>(ouverte); f4 && f4->isVisible())
            f4->close();
    pleinEcran();
}

void Form6::imprimer()
{
    // Nothing is printed while the report is hidden.
    if (!Text2->isVisible())
        return;
    Impression& imp = impression();
    const QString nom = imp.imprimanteCourante();
    if (nom.isEmpty()) {
        afficherMessage(2, QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur."), 1,
                        QStringLiteral(" Impression demandée"));
        return;
    }
    const QString port = imp.portImprimante(nom);
    // Printing goes ahead only on the answer "Oui".
    if (demanderMessage(3, QStringLiteral("L'imprimante ") + nom + QStringLiteral(" sur le port ") + port
                               + QStringLiteral("est elle prête ?"),
                        3, QStringLiteral(" Impression demandée"))
        != QLatin1String("Oui"))
        return;
    // The report is sent with a leading line break.
    if (!imp.imprimerTexte(QStringLiteral("\r\n") + Text2->toPlainText(), nom,
                           QStringLiteral("Journal de formation"), 8)) {
        afficherMessage(1, QStringLiteral("L'impression n'a pas pu être lancée sur l'imprimante ") + nom + QLatin1Char('.'),
                        1, QStringLiteral(" Impression"));
        return;
    }
    afficherMessage(0, QStringLiteral("Le fichier est transmis à l'imprimante ") + nom + QStringLiteral(" sur le port ")
                           + port + QStringLiteral(",  patientez !"),
                    1, QStringLiteral(" Impression transmise"));
}

void Form6::Label2_Click()
{
    jouerClic();
    // Only "Ok" goes on. The reset then clears the path and restores the identity placeholders
    // before a new session starts.
    if (demanderMessage(3,
                        QStringLiteral("Cette action effacera : \rnotes, moyenne, leçons grisées, \rainsi que le rapport.\r"
                                       "Une nouvelle session de formation \rpeut commencer."),
                        0, QStringLiteral(" Quitter"))
        != QLatin1String("Ok"))
        return;
    auto& e = etat();
    annulerapportencours();
    e.fichierJournal.clear();
    identiteParDefaut(e.apprenant);
    continuersession();
    afficherapport();
    Label3->clear();
    Label8->clear();
}

void Form6::Label4_Click()
{
    jouerClic();
    impression().choisirImprimante(this, QStringLiteral("Choisir l'imprimante"));
}

void Form6::Label6_Click()
{
    jouerClic();
    // Only "Ok" clears the list, which is then read again to show the result.
    if (demanderMessage(3,
                        QStringLiteral("Vous allez effacer la liste des rapports enregistrés.\rSouhaitez-vous "
                                       "réellement l'effacer ?"),
                        0, QStringLiteral(" Quitter"))
        != QLatin1String("Ok"))
        return;
    effacerJournauxListes();
    lirelisterapport();
}

void Form6::Label7_Click()
{
    jouerClic();
    const auto& e = etat();
    // The mail window needs a saved path and an identity with no placeholder left.
    if (!e.fichierJournal.isEmpty() && !identiteIncomplete(e.apprenant)) {
        mail fenetre(principal_);
        executerModal(fenetre);
        return;
    }
    boiteSysteme(QStringLiteral("Avant tout envoi, il faut saisir d'abord\rvos nom, prénom, et groupe/classe\rensuite, "
                                "enregistrer votre journal."));
}

void Form6::Check1_Click() { etat().sauvegardeAuto = Check1->isChecked() ? VRAI : FAUX; }

void Form6::Text1_Change(int index)
{
    auto& a = etat().apprenant;
    // The session gets the trimmed text on every edit: index 1 sets the name, 2 the first name and
    // any other value the place.
    const QString texte = Text1[size_t(index)]->text().trimmed();
    (index == 1 ? a.nom : index == 2 ? a.prenom : a.lieu) = texte;
}

void Form6::List1_Click()
{
    const int i = List1->currentRow();
    // A click that leaves no current row (-1) does nothing.
    if (i < 0 || i >= List2.size())
        return;
    const QString chemin = List2.at(i);
    List1->setToolTip(chemin);
    Label3->setText(chemin);
    // A listed file that no longer exists is shown in red in the date label instead of a date.
    if (QFileInfo::exists(chemin)) {
        afficherDate(chemin);
    } else {
        Label8->setStyleSheet(QStringLiteral("color: #FFFF00; background: #C00000;"));
        Label8->setText(QStringLiteral("erreur N° 53 introuvable"));
        Label8->adjustSize();
        Label8->move(form6::droiteDate / 15 - Label8->width(), form6::hautDate / 15);
    }
}

void Form6::List1_DblClick()
{
    const int i = List1->currentRow();
    if (i < 0 || i >= List2.size())
        return;
    // The window closes only when the reopening succeeded; otherwise it stays open on the previous
    // journal.
    if (rouvrir(List2.at(i)))
        accept();
}
