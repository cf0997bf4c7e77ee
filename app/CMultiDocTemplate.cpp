/*
 * Owns every open document through a vector of unique pointers, while frames and views are widgets
 * under the main frame's client area. CreateNewFrame links view to document, frame to view and
 * document to frame, then makes the frame the main frame's active one. CloseDocument undoes this
 * by destroying the frame and then freeing the document.
 */
#include "app/CMultiDocTemplate.h"

#include "app/CCaptionView.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CVXM350Doc.h"
#include "app/CVXM350View.h"

#include <algorithm>

CMultiDocTemplate::CMultiDocTemplate(UINT nIdResource) : m_nIdResource(nIdResource) {}

CMultiDocTemplate::~CMultiDocTemplate()
{
    CloseAllDocuments();
}

CVXM350Doc* CMultiDocTemplate::OpenDocumentFile(CMainFrame* pMainFrame)
{
    CVXM350Doc* pDocument = CreateNewDocument();
    CChildFrame* pFrame = CreateNewFrame(pDocument, ViewKind::MainView, pMainFrame);
    InitialUpdateFrame(pFrame);
    pFrame->ShowMaximized();
    return pDocument;
}

CVXM350Doc* CMultiDocTemplate::CreateNewDocument()
{
    // Each document sits behind its own unique pointer, so the returned pointer stays valid when
    // the vector grows.
    m_documents.push_back(std::make_unique<CVXM350Doc>());
    return m_documents.back().get();
}

CChildFrame* CMultiDocTemplate::CreateNewFrame(CVXM350Doc* pDocument, ViewKind kind,
                                               CMainFrame* pMainFrame)
{
    auto* pFrame = new CChildFrame(pMainFrame->GetClientArea());
    CViewBase* pView = nullptr;
    if (kind == ViewKind::CaptionView)
        pView = new CCaptionView(pFrame);
    else
        pView = new CVXM350View(pFrame);
    pView->SetDocument(pDocument);
    pFrame->SetView(pView);
    pDocument->SetFrame(pFrame);
    pMainFrame->SetActiveFrame(pFrame);
    return pFrame;
}

void CMultiDocTemplate::InitialUpdateFrame(CChildFrame* pFrame)
{
    if (pFrame != nullptr && pFrame->GetView() != nullptr)
        pFrame->GetView()->OnInitialUpdate();
}

void CMultiDocTemplate::CloseDocument(CVXM350Doc* pDocument)
{
    // A pointer that is not held here, null included, is ignored.
    auto it = std::find_if(
        m_documents.begin(), m_documents.end(),
        [pDocument](const std::unique_ptr<CVXM350Doc>& p) { return p.get() == pDocument; });
    if (it == m_documents.end())
        return;
    if (CChildFrame* pFrame = (*it)->GetFrame())
        pFrame->DestroyWindow();
    m_documents.erase(it);
}

void CMultiDocTemplate::CloseAllDocuments()
{
    // Each call erases the last entry, so the loop ends.
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get());
}
