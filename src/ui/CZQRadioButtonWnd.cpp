/*
 * Keeps a linked group of buttons in which one number is checked at a time. A button that joins
 * gets the next number and the group's head; a finished touch starts at that head and walks the
 * list, setting frame and checked number on the members.
 */
#include "ui/CZQRadioButtonWnd.h"

CZQRadioButtonWnd::CZQRadioButtonWnd() { m_windType = WND_KIND_RADIO; }

void CZQRadioButtonWnd::SetPreRadio(CZQRadioButtonWnd* previous)
{
    if (!previous) return;
    m_number = previous->m_number + 1;
    m_head = previous->m_head;
}

void CZQRadioButtonWnd::AddRadioButton(CZQRadioButtonWnd* button)
{
    if (!button) return;
    CZQRadioButtonWnd* last = this;
    while (last->m_next) {
        if (last == button) return;  // already a member: a cycle would never end
        last = last->m_next;
    }
    if (last == button) return;
    last->m_next = button;
    button->m_next = nullptr;
    button->SetPreRadio(last);
    // The new member takes on the present choice; with the initial 0 no button is checked, as
    // numbers start at 1.
    SetAllCheck(m_checkedNumber);
}

void CZQRadioButtonWnd::SetAllCheck(int n)
{
    for (CZQRadioButtonWnd* m = this; m; m = m->m_next) {
        m->ChangeBtnFrame(m->m_number == n ? BUTTON_FRAME_PRESSED : BUTTON_FRAME_NORMAL);
        m->m_checkedNumber = n;
    }
}

CZQRadioButtonWnd* CZQRadioButtonWnd::GetRidio(int n)
{
    for (CZQRadioButtonWnd* m = this; m; m = m->m_next)
        if (m->m_number == n) return m;
    return nullptr;
}

void CZQRadioButtonWnd::TouchBegin(const engine::Point& point)
{
    ChangeBtnFrame(BUTTON_FRAME_PRESSED);
    sendEvent(WND_KIND_BUTTON, WND_MSG_BEGAN, m_windInfo ? m_windInfo->Index : m_index, point);
}

void CZQRadioButtonWnd::TouchEnded(const engine::Point& point)
{
    // Starting from the head also reaches members before this one, and the group is up to date
    // before the event goes out.
    m_head->SetAllCheck(m_number);
    sendEvent(WND_KIND_BUTTON, WND_MSG_ENDED, m_windInfo ? m_windInfo->Index : m_index, point);
}
