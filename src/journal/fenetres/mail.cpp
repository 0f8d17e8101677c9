/*
 * The e-mail dialog that sends the journal through the mail service. The constructor lays out
 * captions, read-only value labels, the recipient line, the message box and clickable zones at
 * fixed places, then Form_Load fills them from the session state after merging in the trainer
 * file. Sending stores the typed recipient, checks the address and the journal file, then hands
 * the message to the mail service. A failure after the address check shows Label3 with its
 * explanation and Command3, which opens the journal's folder. The background comes from a program
 * image, with a dark grey fill when it does not load.
 */
#include "journal/fenetres/mail.h"

#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "assessment/FichierFormateur.h"
#include "journal/Courriel.h"
#include "journal/DispositionJournal.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

mail::mail(Form1& principal, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    setWindowTitle(QStringLiteral("Envoi du rapport par e-Mail"));
    // fenetreMail's sizes are in twips; dividing by 15 turns them into pixels.
    setFixedSize(fenetreMail::largeur / 15, fenetreMail::hauteur / 15);
    setWindowIcon(principal.windowIcon());

    const QString styleTitre = QStringLiteral("color: #C0C0C0; background: transparent;");
    // titre stores each caption in Label2 by the index given, so the call order does not matter
    // but each index 0 to 6 is filled once.
    const auto titre = [&](int i, const ZoneTwips& z, const char* texte) {
        auto* l = new QLabel(QString::fromUtf8(texte), this);
        placer(l, z);
        l->setFont(policeArial(8.25, true));
        l->setStyleSheet(styleTitre);
        Label2[size_t(i)] = l;
    };
    titre(0, fenetreMail::titreDestinataire, "A qui ?  : (e-mail)");
    titre(5, fenetreMail::titreObjet, "Objet de l'envoi : ");
    titre(1, fenetreMail::titreFichier, "Fichier du journal  joint au message  :");
    titre(2, fenetreMail::titresIdentite[0], "Mon Nom :");
    titre(3, fenetreMail::titresIdentite[1], "Mon Prénom :");
    titre(4, fenetreMail::titresIdentite[2], "Classe\\stage\\groupe...");
    titre(6, fenetreMail::titreMessage, "Message à envoyer :");
    // Overrides the grey that titre set, so only the recipient's caption is white.
    Label2[0]->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    // valeur fills Label1 by index: 0 the file, 1 to 3 place, first name and name, 4 the subject,
    // shown in green because vert is set.
    const auto valeur = [&](int i, const ZoneTwips& z, const QString& fond, bool vert = false) {
        auto* l = new QLabel(this);
        placer(l, z);
        l->setFont(policeArial(8.25, true));
        l->setFrameShape(QFrame::Box);
        l->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(vert ? QStringLiteral("#008000") : QStringLiteral("#000000"), fond));
        Label1[size_t(i)] = l;
    };
    valeur(0, fenetreMail::fichier, QStringLiteral("#E0E0E0"));
    valeur(3, fenetreMail::identite[0], QStringLiteral("#FFFFC0"));
    valeur(2, fenetreMail::identite[1], QStringLiteral("#FFFFC0"));
    valeur(1, fenetreMail::identite[2], QStringLiteral("#FFFFC0"));
    valeur(4, fenetreMail::objet, QStringLiteral("#FFFFC0"), true);

    Text1 = new QLineEdit(this);
    placer(Text1, fenetreMail::destinataire);
    Text1->setFont(policeArial(8.25, true));
    Text1->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #0000FF; }"));

    Text2 = new QPlainTextEdit(this);
    placer(Text2, fenetreMail::message);
    Text2->setFont(policeArial(8.25));
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);

    Command1 = new ZoneCliquable(this, 1);
    placer(Command1, fenetreMail::envoyer);
    Command1->setToolTip(QStringLiteral("Envoyer le journal"));
    Command2 = new ZoneCliquable(this, 2);
    placer(Command2, fenetreMail::fermer);
    Command2->setToolTip(QStringLiteral("Fermer"));
    for (ZoneCliquable* b : {Command1, Command2}) {
        b->setCursor(pointeurMain());
        b->setStyleSheet(QStringLiteral("background: transparent;"));
    }
    connect(Command1, &ZoneCliquable::clic, this, [this] { Command1_Click(); });
    connect(Command2, &ZoneCliquable::clic, this, [this] { Command2_Click(); });

    Label3 = new QLabel(this);
    placer(Label3, fenetreMail::avis);
    Label3->setWordWrap(true);
    Label3->setFont(policeArial(8.25, true));
    Label3->setStyleSheet(QStringLiteral("color: #000000; background: #FFFFC0; padding: 2px;"));
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Label3 and Command3 stay hidden until avertir shows them after a failed send.
    Label3->hide();
    Command3 = new QPushButton(QStringLiteral("Ouvrir le dossier"), this);
    placer(Command3, fenetreMail::ouvrirDossier);
    Command3->setFont(policeArial(8.25, true));
    Command3->setCursor(pointeurMain());
    Command3->hide();
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // Centres the fixed-size dialog on the primary screen; without a screen it keeps the default
    // place.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
    // Runs last because it writes into the widgets created above.
    Form_Load();
}

void mail::Form_Load()
{
    auto& e = etat();
    // The struct starts from the session's password and recipient; after lireFichierFormateur has
    // read the trainer file into it, both values are copied back to the session.
    FichierFormateur formateur{e.motDePasseFormateur, e.destinataireRapport};
    lireFichierFormateur(cheminFichierFormateur().lecture, formateur);
    e.motDePasseFormateur = formateur.motDePasse;
    e.destinataireRapport = formateur.destinataire;

    Text1->setText(e.destinataireRapport);
    Label1[0]->setText(e.fichierJournal);
    Label1[3]->setText(e.apprenant.nom);
    Label1[2]->setText(e.apprenant.prenom);
    Label1[1]->setText(e.apprenant.lieu);
    Label1[4]->setText(sujetCourriel());
    // Text2 is only shown: Command1_Click sends messageEnvoye(e) and never reads Text2's text.
    Text2->setPlainText(messageAffiche(e));
}

void mail::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The image is loaded again at each paint.
    const QPixmap fond = imageProgramme(QStringLiteral("fond mess mail.jpg"));
    if (fond.isNull())
        p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
    else
        p.drawPixmap(rect(), fond);
}

void mail::avertir(const QString& texte)
{
    Label3->setText(texte);
    Label3->show();
    Command3->show();
}

void mail::Command1_Click()
{
    jouerClic();
    auto& e = etat();
    // The address is kept as typed, whatever becomes of the sending.
    e.destinataireRapport = Text1->text();
    // Written before the address is checked, so an address that is then refused is still stored in
    // the trainer file, together with the password.
    services().fichiers->remplacer(cheminFichierFormateur().ecriture,
                                   contenuFichierFormateur({e.motDePasseFormateur, e.destinataireRapport}));

    // The address checked, sent to and quoted in the error is the one adresseEnvoi derives from
    // the typed text, not the raw text.
    const QString adresse = adresseEnvoi(Text1->text());
    if (!adresseValide(adresse)) {
        afficherMessage(2, QStringLiteral("Cette adresse e-mail n'est pas valable :\r") + adresse
                               + QStringLiteral("\rSaisissez une seule adresse, sans espace ni ponctuation."),
                        1, QStringLiteral(" Envoi du journal"));
        return;
    }
    if (!QFileInfo::exists(e.fichierJournal)) {
        avertir(QStringLiteral("Le fichier du journal n'existe pas encore : enregistrez d'abord votre journal.\n")
                + e.fichierJournal);
        return;
    }
    Courrier& courrier = *services().courrier;
    // Without attachment support the message is still handed over, with an empty file path, and
    // the learner is then told to attach the journal by hand.
    const bool joint = courrier.joindrePossible();
    const ResultatCourrier r =
        courrier.envoyer({adresse, sujetCourriel(), messageEnvoye(e), joint ? e.fichierJournal : QString()});
    if (!r.transmis) {
        avertir(QStringLiteral("Le message n'a pas pu être préparé : ") + r.erreur
                + QStringLiteral(".\nEnvoyez vous-même le fichier du journal :\n") + e.fichierJournal);
        return;
    }
    if (!joint) {
        avertir(QStringLiteral("Votre messagerie ne sait pas joindre le journal d'elle-même : joignez-le vous-même "
                               "au message. Le fichier du journal :\n")
                + e.fichierJournal);
        return;
    }
    // Reached only when the message was handed over with the journal attached.
    boiteSysteme(QStringLiteral("Journal transmis sauf si annulation !"));
}

void mail::Command2_Click()
{
    jouerClic();
    // Closing accepts the dialog whether or not anything was sent.
    accept();
}

void mail::Command3_Click()
{
    // Opens the folder that holds the journal file, so the learner can find it to attach it.
    services().lanceur->ouvrirDocument(QFileInfo(etat().fichierJournal).absolutePath());
}
