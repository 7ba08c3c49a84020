#pragma once

#include <QLineEdit>
#include <string>

namespace quizena {

// The Check-ID edit: up to CHECKID_DIGITOS digits, every position optional, starting with
// CHECKID_POR_OMISION. Unfilled positions show "_" while editing.
class CampoCheckid : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoCheckid(QWidget* padre);
    // Always CHECKID_DIGITOS characters: the digits entered, right-aligned after leading blanks ("  123").
    std::string texto() const;
};

}  // namespace quizena
