#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

namespace quizena {

class FiltroTexto1252;

// A one-line edit that takes only characters Windows-1252 can store, at most `capacidad` of them
// (0: no limit). What is typed or pasted is composed first (a letter and a combining accent become one
// character); characters the code page cannot hold are then dropped and what does not fit is cut, and a
// tooltip at the field says what was refused. Nothing is logged and no dialog opens.
class CampoTexto : public QLineEdit {
    Q_OBJECT
public:
    CampoTexto(int capacidad, QWidget* padre);

    std::string texto() const;
    void poner_texto(std::string_view bytes1252);
    void vaciar();

    // For the fields that show file paths, which may hold any character.
    QString texto_unicode() const;
    void poner_texto_unicode(const QString& texto);

    void poner_color_fondo(const QColor& color);
    QColor color_fondo() const;

    // Runs for every character typed (Enter gives 13), before the edit handles the key; the key reaches the
    // edit afterwards whatever the handler did. Characters the code page cannot hold are not reported.
    void al_pulsar_tecla(std::function<void(char codigo)> manejador);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    friend class FiltroTexto1252;
    // Tells the user, at the field, what the last edit could not keep; texts set by the program go
    // unremarked.
    void avisar_rechazo(const QString& aviso);

    FiltroTexto1252* filtro_;
    std::function<void(char)> manejador_tecla_;
    bool texto_del_programa_ = false;
};

}  // namespace quizena
