# ASC X12 997 functional acknowledgment, in velmora's line syntax.
#
# The ISA segment names its own delimiters: the element separator is its 4th byte, the
# component separator its 105th and the segment terminator its 106th, so the ISA must be the
# fixed 106 bytes the standard prescribes. Each envelope level is closed by its trailer
# (IEA, GE, SE); their counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (AK2 set response, AK9 group acknowledgment) or to the SE that ends the
# acknowledgment. A segment is written in the level open at that point when that level lists
# it, and left out otherwise. A trailer line belongs to the header line right before it, so
# the loops come before the ST header, whose trailer SE closes the set and the loop still
# open in it.
#
# "Xnn" in the comments is the element's position in segment X, "Xnn-m" the m-th component
# of that element: ElementPosition=AK401-1 means the 1st component of the 1st element of AK4.
HDTXT=<?xml version="1.0"?><X12Interchanges>
TLTXT=</X12Interchanges>

# ISA interchange header: ControlNumber=ISA13 (attribute); AuthorizationQualifier=ISA01,
#   AuthorizationInformation=ISA02, SecurityQualifier=ISA03, SecurityInformation=ISA04,
#   SenderQualifier=ISA05, SenderId=ISA06, ReceiverQualifier=ISA07, ReceiverId=ISA08,
#   InterchangeDate=ISA09, InterchangeTime=ISA10, RepetitionSeparator=ISA11 (U before
#   version 00402), VersionNumber=ISA12, AcknowledgmentRequested=ISA14, UsageIndicator=ISA15
#   (P production, T test), ComponentSeparator=ISA16
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, ControlNumber=F13
RID=ISA, AuthorizationQualifier=F1, AuthorizationInformation=F2, SecurityQualifier=F3,
   ,SecurityInformation=F4, SenderQualifier=F5, SenderId=F6, ReceiverQualifier=F7,
   ,ReceiverId=F8, InterchangeDate=F9, InterchangeTime=F10, RepetitionSeparator=F11,
   ,VersionNumber=F12, AcknowledgmentRequested=F14, UsageIndicator=F15, ComponentSeparator=F16
TRA=IEA

# GS functional group header: FunctionalIdentifierCode=GS01 (FA), ControlNumber=GS06
#   (attributes); ApplicationSenderCode=GS02, ApplicationReceiverCode=GS03, Date=GS04,
#   Time=GS05, ResponsibleAgencyCode=GS07, VersionCode=GS08
HEA=GS<FunctionalGroup>, FunctionalIdentifierCode=F1, ControlNumber=F6
RID=GS, ApplicationSenderCode=F2, ApplicationReceiverCode=F3, Date=F4, Time=F5,
   ,ResponsibleAgencyCode=F7, VersionCode=F8
TRA=GE

# AK2 set response loop: SetIdentifierCode=AK201, ControlNumber=AK202 (attributes: the set
#   acknowledged); ImplementationReference=AK203
HEA=AK2<SetResponse>, SetIdentifierCode=F1, ControlNumber=F2
RID=AK2, ImplementationReference=F3
# AK3 segment error: SegmentId=AK301, SegmentPosition=AK302 (counted from ST = 1),
#   LoopId=AK303, SegmentErrorCode=AK304. The ElementError records after it belong to it.
RID=AK3<SegmentError>, SegmentId=F1, SegmentPosition=F2, LoopId=F3, SegmentErrorCode=F4
# AK4 element error: ElementPosition=AK401-1, ComponentPosition=AK401-2,
#   ElementReferenceNumber=AK402, ElementErrorCode=AK403, BadValue=AK404
RID=AK4<ElementError>, ElementPosition=(1,0S), ComponentPosition=(1,1S),
   ,ElementReferenceNumber=F2, ElementErrorCode=F3, BadValue=F4
# AK5 set acknowledgment: AcknowledgmentCode=AK501 (A accepted, E accepted with errors,
#   R rejected), SyntaxErrorCode=AK502/03/04/05/06
RID=AK5<SetAcknowledgment>, AcknowledgmentCode=F1, SyntaxErrorCode=F2, SyntaxErrorCode=F3,
   ,SyntaxErrorCode=F4, SyntaxErrorCode=F5, SyntaxErrorCode=F6

# AK9 functional group acknowledgment: AcknowledgmentCode=AK901 (A, E, P partially accepted,
#   R), SetsIncluded=AK902, SetsReceived=AK903, SetsAccepted=AK904,
#   SyntaxErrorCode=AK905/06/07/08/09
HEA=AK9<GroupAcknowledgment>
RID=AK9, AcknowledgmentCode=F1, SetsIncluded=F2, SetsReceived=F3, SetsAccepted=F4,
   ,SyntaxErrorCode=F5, SyntaxErrorCode=F6, SyntaxErrorCode=F7, SyntaxErrorCode=F8,
   ,SyntaxErrorCode=F9

# ST set header: ControlNumber=ST02 (attribute); SetIdentifierCode=ST01 (997),
#   ImplementationReference=ST03
HEA=ST<FunctionalAcknowledgment>, ControlNumber=F2
RID=ST, SetIdentifierCode=F1, ImplementationReference=F3
# AK1 functional group response: FunctionalIdentifierCode=AK101 (of the group acknowledged),
#   ControlNumber=AK102, VersionCode=AK103
RID=AK1<GroupResponse>, FunctionalIdentifierCode=F1, ControlNumber=F2, VersionCode=F3
TRA=SE
