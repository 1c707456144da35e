#pragma once
// A radio button (kind 6): the members of one group form a list from its head; the checked
// number is kept by every member and at most one member shows frame 1.
#include "ui/CZQButtonWnd.h"

class CZQRadioButtonWnd : public CZQButtonWnd {
public:
    CZQRadioButtonWnd();

    // Appends `button` at the end of the list starting here, then re-applies the checked number.
    void AddRadioButton(CZQRadioButtonWnd* button);
    // This member and every following one: frame 1 for number n, else 0; checked number = n.
    void SetAllCheck(int n);
    void SetPreRadio(CZQRadioButtonWnd* previous);
    // The first member from this one with number n, or null.
    CZQRadioButtonWnd* GetRidio(int n);

    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;

    int getNumber() const { return m_number; }
    int getCheckedNumber() const { return m_checkedNumber; }
    CZQRadioButtonWnd* getNext() const { return m_next; }
    CZQRadioButtonWnd* getHead() const { return m_head; }
    std::string_view kindName() const override { return "CZQRadioButtonWnd"; }

private:
    int m_number = 1;
    int m_checkedNumber = 0;
    int m_spare = 0;
    CZQRadioButtonWnd* m_next = nullptr;   // siblings in the same container, not owned
    CZQRadioButtonWnd* m_head = this;
};
