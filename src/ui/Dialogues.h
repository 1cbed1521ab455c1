#pragma once
// The modal dialogs of the window: a text prompt, a message and an OK / Cancel question. The window asks
// them through this interface so that a test can answer them without a display.

#include <string>
#include <utility>

class QWidget;

namespace vasterel::ui {

class Dialogues {
  public:
    virtual ~Dialogues() = default;

    // While one lives, the dialogs open over `fenetre` (a window of the program other than the main one), so
    // that the focus goes back there when they close.
    class Sur {
      public:
        Sur(Dialogues &d, QWidget *fenetre) : d_(d), ancienne_(std::exchange(d.fenetre_, fenetre)) {}
        ~Sur() { d_.fenetre_ = ancienne_; }
        Sur(const Sur &) = delete;
        Sur &operator=(const Sur &) = delete;

      private:
        Dialogues &d_;
        QWidget *ancienne_;
    };

    // Returns the text typed, or the default text when the user cancels.
    virtual std::string Demande(const std::string &titre, const std::string &question,
                                const std::string &defaut) = 0;
    virtual void Message(const std::string &texte) = 0;
    // True for OK; Cancel and a dismissed dialog give false.
    virtual bool Confirme(const std::string &titre, const std::string &texte) = 0;
    // A prompt whose accepted values (`plage`, "de 1 à 6") are shown beside the question, which stays as it
    // is.
    virtual std::string DemandeDansPlage(const std::string &titre, const std::string &question,
                                         const std::string &plage, const std::string &defaut) {
        (void)plage;
        return Demande(titre, question, defaut);
    }
    // Save, Discard or Cancel, before something that would lose unsaved changes. Without a dialog of its own,
    // OK / Cancel: discard or cancel.
    enum class Choix { Enregistrer, Abandonner, Annuler };
    virtual Choix EnregistrerAvant(const std::string &titre, const std::string &texte) {
        return Confirme(titre, texte) ? Choix::Abandonner : Choix::Annuler;
    }

  protected:
    QWidget *fenetre_ = nullptr; // set by Sur
};

// The platform's input dialog and message boxes, over the given window.
class DialoguesQt : public Dialogues {
  public:
    explicit DialoguesQt(QWidget *parent) : parent_(parent) {}
    std::string Demande(const std::string &titre, const std::string &question,
                        const std::string &defaut) override;
    void Message(const std::string &texte) override;
    bool Confirme(const std::string &titre, const std::string &texte) override;
    std::string DemandeDansPlage(const std::string &titre, const std::string &question,
                                 const std::string &plage, const std::string &defaut) override;
    Choix EnregistrerAvant(const std::string &titre, const std::string &texte) override;

  private:
    QWidget *Parent() const;
    QWidget *parent_;
};

} // namespace vasterel::ui
