#include "ui/Dialogues.h"

#include "ui/Textes.h"

#include <QInputDialog>
#include <QMessageBox>

namespace vasterel::ui {

// Over the window the command belongs to, so that focus goes back there: a chart window's error is told over
// the chart window, not over the main window behind it.
QWidget *DialoguesQt::Parent() const {
    return fenetre_ && fenetre_->isVisible() ? fenetre_ : parent_;
}

std::string DialoguesQt::Demande(const std::string &titre, const std::string &question,
                                 const std::string &defaut) {
    bool ok = false;
    const QString texte =
        QInputDialog::getText(Parent(), QString::fromStdString(titre), QString::fromStdString(question),
                              QLineEdit::Normal, QString::fromStdString(defaut), &ok);
    return ok ? texte.toStdString() : defaut;
}

std::string DialoguesQt::DemandeDansPlage(const std::string &titre, const std::string &question,
                                          const std::string &plage, const std::string &defaut) {
    return Demande(titre, question + "\n(" + plage + ")", defaut);
}

Dialogues::Choix DialoguesQt::EnregistrerAvant(const std::string &titre, const std::string &texte) {
    switch (QMessageBox::question(Parent(), QString::fromStdString(titre), QString::fromStdString(texte),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return Choix::Enregistrer;
    case QMessageBox::Discard:
        return Choix::Abandonner;
    default:
        return Choix::Annuler;
    }
}

void DialoguesQt::Message(const std::string &texte) {
    // A short title: the window's long one is cut in the title bar of a small box.
    QMessageBox::information(Parent(), QStringLiteral("Vasterel"), QString::fromStdString(texte));
}

bool DialoguesQt::Confirme(const std::string &titre, const std::string &texte) {
    return QMessageBox::question(Parent(), QString::fromStdString(titre), QString::fromStdString(texte),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

} // namespace vasterel::ui
